#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Db {

// A first start makes the whole save at once: the keys, the key-value file and the database with its log,
// some hundred KiB. When the folder cannot take them, the first file that fails would tell only of itself
// (a key that "could not be read", a database "damaged"); this says what is wrong with the folder.
class SaveFolderCheck {
public:
    // Room the check asks for: well above what a first start writes.
    static constexpr std::size_t Room = 512 * 1024;

    // Why no save can be made in `folder` ("the disk is full", "the folder is read-only", "the game has
    // no permission to write there"), with the system's words; empty when it can. Reserves `Room` bytes
    // for a file (where the file system cannot, writes and syncs them) and removes it.
    static std::string WhyNoSave(const std::filesystem::path& folder);
};

// A first start that cannot make its save.
class CannotMakeSave : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Db
