#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file writes that a crash cannot leave half done: the bytes go to a temporary file beside the
// target, are synced, and replace the target by a rename.
class AtomicFile {
public:
    // False (and the old file untouched) when any step fails; `error` then says which.
    static bool Write(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr,
                      bool ownerOnly = false);
    static std::optional<std::string> Read(const std::filesystem::path& file);

    // Moves `file` out of the way, untouched, under "<file>.<tag>-<local time>" (numbered when that name is
    // taken): a damaged file kept where nothing ever writes. The new path; empty when it could not move.
    static std::filesystem::path SetAside(const std::filesystem::path& file, const std::string& tag);
    // The local time as such names carry it: "20261225-081500".
    static std::string TimeStamp();
};

}  // namespace engine
