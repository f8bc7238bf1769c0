#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Whole-file writes that a crash cannot leave half done: the bytes go to a temporary file beside the
// target, are synced, and replace the target by a rename. (Reading is engine::FileReader's.)
class AtomicFile {
public:
    // Unsynced: a process killed at any moment still leaves the old file or the new one, whole, but a
    // power cut may leave the old one; for a file whose newer copy something synced later makes good.
    // SyncedFolderLater: the bytes synced, the rename made durable by the folder's sync of the Synced write
    // that follows it in the same folder (files that belong together pay for one folder sync).
    enum class Durability { Synced, SyncedFolderLater, Unsynced };
    // False (and the old file untouched) when any step fails; `error` then says which.
    static bool Write(const std::filesystem::path& target, std::string_view bytes,
                      std::string* error = nullptr, bool ownerOnly = false,
                      Durability durability = Durability::Synced);

    // Moves `file` out of the way, untouched, under "<file>.<tag>-<local time>" (numbered when that name is
    // taken): a damaged file kept where nothing ever writes. The new path; empty when it could not move.
    // With `namedAfter`, the name is that file's instead ("<namedAfter>.<tag>-<local time>").
    static std::filesystem::path SetAside(const std::filesystem::path& file, const std::string& tag,
                                          const std::filesystem::path& namedAfter = {});
    // The local time as such names carry it: "20261225-081500".
    static std::string TimeStamp();
};

}  // namespace engine
