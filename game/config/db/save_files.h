#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/config/db/unreadable_reason.h"

namespace Db {

// The files of the player's save in the data folder: the database with its log, the key-value file's
// generations (and the unreadable ones set aside), and the keys that open them. They belong together: a
// database kept without its key could never be opened again.
class SaveFiles {
public:
    // Those that exist now, in a fixed order.
    static std::vector<std::filesystem::path> Present();
    // Moves every one of them, byte for byte, into a new folder "<label>-<time>" of the data folder, with a
    // note of why; the folder. Throws std::filesystem::filesystem_error when a file cannot be moved (the
    // files moved so far stay in the folder, the rest where they were).
    static std::filesystem::path KeepAside(const std::string& label, const std::string& why);
    // The same folder, but the files stay where they are as well: each regular file is copied byte for byte
    // (whatever is not one, a FIFO or a link to a device, is moved, since it cannot be copied).
    static std::filesystem::path CopyAside(const std::string& label, const std::string& why);
    // Puts the files of a folder made by KeepAside back where they were, and removes the folder.
    static void Return(const std::filesystem::path& folder);
};

// The save cannot be read as it stands (missing, damaged, or a key that does not open it). The start stops
// with every file left where it is, so that the player can decide what becomes of them. `what()` is the
// technical account (paths, the database's own message) for errors.log; `reason` is what the player is
// told.
class UnreadableSave : public std::runtime_error {
public:
    UnreadableSave(UnreadableReason reason, const std::string& detail) : std::runtime_error(detail), reason(reason) {}
    UnreadableReason reason;
};

// The database reads, but its newest part does not: the write-ahead log is damaged, missing or not a file,
// or the database is behind what the game last stored. The older state it holds is still there for the
// player to take.
class NewestPartUnreadable : public UnreadableSave {
public:
    using UnreadableSave::UnreadableSave;
};

}  // namespace Db
