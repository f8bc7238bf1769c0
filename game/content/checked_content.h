#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Content {

// What the start remembers of a content check that found nothing: a digest of the content files the check
// reads (their names and bytes) and of the game binary that checked them (its build id), kept in the
// player's cache folder ($XDG_CACHE_HOME/mergefront/content-checked, else ~/.cache/mergefront/). The same
// bytes checked by the same binary give the same result, so a start whose digest is the one kept skips the
// check: it is about half of a warm start's work. Any change to a file, a file added or taken away, or
// another build of the game checks again; so does a missing, unreadable or foreign cache.
class CheckedContent {
public:
    // The digest of the resources folder's content as it is now, with this binary's build id; nothing when
    // the binary carries no build id (then every start checks).
    static std::optional<std::string> Digest();
    // Where the digest of the last clean check is kept; empty without a cache folder (no XDG_CACHE_HOME or
    // HOME).
    static std::filesystem::path StampFile();
    // Whether `digest` is the one kept.
    static bool Matches(const std::string& digest);
    // Keeps `digest` as that of a clean check; a cache that cannot be written is left as it is (the next
    // start checks again).
    static void Remember(const std::string& digest);
};

}  // namespace Content
