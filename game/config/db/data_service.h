#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/config/db/sqlite_connection.h"

namespace Db {

// Opens the game's one database file in the persistent data folder with the installation's raw 256-bit
// key (KeyRing), no passphrase stretching. A file of an older version, sealed with the passphrase kept
// under "dbencptd" in the key-value file, is re-keyed once and the passphrase dropped.
//
// A save that cannot be read as it stands is never replaced: missing or emptied while the key-value file
// says a game was played, sealed with a key this installation does not have, damaged on its first page or
// in the player's own tables, or without its key material: the open throws UnreadableSave and leaves every
// file where it is. So does a database behind the count of actions recorded beside the keys
// (SaveGeneration), or a log that is not a file; neither is looked at by anything that writes. Damage in
// the configuration tables alone is mended: the player tables move into a new
// file (the damaged one kept beside it) and the import makes the rest again.
class DataService {
public:
    static constexpr const char* PasswordKey = "dbencptd";

    // Throws UnreadableSave (above; NewestPartUnreadable when only the log or the last actions are lost),
    // CannotMakeSave when a first start finds no room or no right to write, SQLiteException when the file
    // cannot be opened or created at all
    // (a folder that cannot be written), or when the database library is not SQLCipher.
    explicit DataService(const std::string& DatabaseName);

    // "<persistent data folder>/<name>".
    static std::filesystem::path PathOf(const std::string& DatabaseName);
    // The key as SQLCipher takes a raw key: x'<64 hex digits>'.
    static std::string RawKey();

    // The file did not exist and was created empty by this open.
    bool createdNow = false;
    // What was mended (damaged configuration tables, an older version's key), for the log.
    std::string recoveryNote;
    // Declared after the two above, which opening it fills in.
    const std::shared_ptr<SQLiteConnection> connection;

private:
    static std::shared_ptr<SQLiteConnection> Open(const std::string& name, bool& createdNow,
                                                  std::string& recoveryNote);
};

}  // namespace Db
