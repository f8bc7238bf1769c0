#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/config/db/sqlite_connection.h"

namespace Db {

// Opens the game's one database file in the persistent data folder with the installation's password
// ("dbencptd" in the encrypted key-value store, made on first start).
//
// A file that the stored password does not open (the key-value file was lost, say) is never deleted: it is
// moved aside under a new name, the reason is kept in `recoveryNote`, and a new database is started.
class DataService {
public:
    static constexpr const char* PasswordKey = "dbencptd";

    // Throws SQLiteException when the file cannot be opened or created at all, or when the database
    // library is not SQLCipher; std::runtime_error when a new password cannot be stored.
    explicit DataService(const std::string& DatabaseName);

    // `length` characters drawn independently and uniformly from a-z, A-Z, 0-9 and _-=+*$#@.
    static std::string Cp(int length);
    // "<persistent data folder>/<name>".
    static std::filesystem::path PathOf(const std::string& DatabaseName);

    // The file did not exist (or was moved aside) and was created empty by this open.
    bool createdNow = false;
    // Set when an unreadable file was moved aside: what happened and where the file went.
    std::string recoveryNote;
    // Declared after the two above, which opening it fills in.
    const std::shared_ptr<SQLiteConnection> connection;

private:
    static std::shared_ptr<SQLiteConnection> Open(const std::string& name, bool& createdNow,
                                                  std::string& recoveryNote);
};

}  // namespace Db
