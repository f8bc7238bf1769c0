/*
 * Checks whether a save database can still be read, and rescues the player's tables into another
 * file. The two checks turn exceptions into text, so a caller gets an answer even from a broken
 * file, while the copy lets them out and so rolls back its transaction.
 */
#include "game/config/db/save_health.h"

#include <exception>

namespace Db {
namespace {
std::string Quoted(const std::string& table) {
    return "\"" + table + "\"";  // the names are the constants above
}
}  // namespace

std::string QuickCheck(SQLiteConnection& connection) {
    try {
        std::string result;
        // Several findings are joined: "a" and "b" give "a; b".
        for (const auto& row : connection.QueryRows("PRAGMA quick_check"))
            if (!row.empty())
                if (const auto* text = std::get_if<std::string>(&row[0])) result += (result.empty() ? "" : "; ") + *text;
        return result;
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string UnreadablePlayerTable(SQLiteConnection& connection) {
    for (const char* table : PlayerTables) {
        try {
            // A missing table is skipped and counts as readable. QueryRows steps to the last row,
            // so damage anywhere along the way throws.
            if (connection.TableExists(table)) connection.QueryRows("SELECT * FROM " + Quoted(table));
        } catch (const std::exception& e) {
            return std::string(table) + ": " + e.what();
        }
    }
    return {};
}

void CopyPlayerTables(SQLiteConnection& from, const std::filesystem::path& to, const std::string& key) {
    SQLiteConnection copy(to, key);
    copy.RunInTransaction([&] {
        for (const char* table : PlayerTables) {
            if (!from.TableExists(table)) continue;
            const auto schema = from.QueryRows("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?",
                                               {std::string(table)});
            // Reusing the stored CREATE statement keeps the column order, which the INSERT without
            // column names depends on.
            copy.Execute(std::get<std::string>(schema.at(0).at(0)));
            const auto rows = from.QueryRows("SELECT * FROM " + Quoted(table));
            if (rows.empty()) continue;
            std::string marks;
            for (std::size_t i = 0; i < rows[0].size(); ++i) marks += i ? ", ?" : "?";
            for (const auto& row : rows) copy.Execute("INSERT INTO " + Quoted(table) + " VALUES (" + marks + ")", row);
        }
        // Record ids are never handed out twice, even those of stacks long gone.
        if (from.TableExists("sqlite_sequence") && copy.TableExists("sqlite_sequence"))
            for (const auto& row : from.QueryRows("SELECT name, seq FROM sqlite_sequence")) {
                // The inserts above already recorded the largest copied id. With ids up to 7 but a
                // counter of 12, the 7 must go before 12 is written, as the name is not unique in
                // this table.
                copy.Execute("DELETE FROM sqlite_sequence WHERE name = ?", {row.at(0)});
                copy.Execute("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)", row);
            }
    });
}

}  // namespace Db
