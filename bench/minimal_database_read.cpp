// The least a start of the game could be: open the save of a data folder (the game's SQLCipher file "Config")
// with the installation's raw database key, as the game opens it, and read every row of every table. The
// start-up figures of bench_game_process are set beside this program's (its lower bound).
//
//   mf_minimal_database_read DATA_DIR
//
// Prints the rows it read; exit code 1 when the key or the file cannot be read.
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "game/config/db/data_service.h"
#include "game/config/db/database.h"
#include "game/state/prefs/key_ring.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "mf_minimal_database_read: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: mf_minimal_database_read DATA_DIR");
    // The key as the game finds it (the key file and its copy) and gives it to SQLCipher.
    engine::Application::SetPersistentDataPath(argv[1]);
    if (KeyRing::Status() == KeyRing::Found::Fresh || KeyRing::Status() == KeyRing::Found::Lost)
        return Fail(std::string("no installation in ") + argv[1]);
    const std::string key = Db::DataService::RawKey();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Db::DataService::PathOf(Database::DB_Name).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK ||
        sqlite3_key(db, key.data(), static_cast<int>(key.size())) != SQLITE_OK)
        return Fail("the save could not be opened");

    std::vector<std::string> tables;
    auto addTable = [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
        return 0;
    };
    if (sqlite3_exec(db, "SELECT name FROM sqlite_master WHERE type = 'table'", addTable, &tables, nullptr) !=
        SQLITE_OK)
        return Fail(sqlite3_errmsg(db));
    long rows = 0;
    for (const std::string& table : tables) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &select, nullptr) != SQLITE_OK)
            return Fail(sqlite3_errmsg(db));
        while (sqlite3_step(select) == SQLITE_ROW) ++rows;
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    std::printf("%zu tables, %ld rows\n", tables.size(), rows);
    return 0;
}
