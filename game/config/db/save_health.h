#pragma once

#include <filesystem>
#include <string>

#include "game/config/db/sqlite_connection.h"

namespace Db {

// The tables that hold the player's own data, by name (their records live in the layers above). Everything
// else in the file is configuration, which the import makes again from the CSV files.
inline constexpr const char* PlayerTables[] = {"UserDataStore",      "SoldierData",   "FightSoldierInfo",
                                               "IdleRewardsManager", "ProgressValue", "SaveGeneration"};

// "ok", or what SQLite found; a page that does not decrypt makes the check itself fail, which reads as its
// error.
std::string QuickCheck(SQLiteConnection& connection);
// Empty when every player table reads whole, row by row; else which one did not, and why.
std::string UnreadablePlayerTable(SQLiteConnection& connection);
// A new file at `to`, opened with `key`, holding the player tables of `from` with their rows and the record
// ids handed out so far, in one transaction; the configuration tables are left to the import.
void CopyPlayerTables(SQLiteConnection& from, const std::filesystem::path& to, const std::string& key);

}  // namespace Db
