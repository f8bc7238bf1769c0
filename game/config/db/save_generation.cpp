/*
 * Keeps a count of saved actions in a one-row table and in a small text file. Advance belongs
 * inside the action's transaction, so that a rollback takes the count back too; Settle belongs
 * after the commit, where it copies the count to the file and may checkpoint the log. InDatabase
 * and Recorded read the two counts for comparison.
 */
#include "game/config/db/save_generation.h"

#include <charconv>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/error_log.h"
#include "engine/core/file_reader.h"

namespace Db {
namespace {
constexpr const char* kTable = "SaveGeneration";
constexpr const char* kHeader = "mergefront save generation\n";
constexpr std::size_t kFileLimit = 4 * 1024;
}  // namespace

std::filesystem::path SaveGeneration::FilePath() {
    return engine::Application::persistentDataPath() / FileName;
}

// A missing table, a missing row and a value that is not an integer all read as 0.
std::int64_t SaveGeneration::InDatabase(SQLiteConnection& connection) {
    if (!connection.TableExists(kTable)) return 0;
    const auto rows =
        connection.QueryRows(std::string("SELECT \"Value\" FROM \"") + kTable + "\" WHERE \"Id\" = 1");
    if (rows.empty() || rows[0].empty()) return 0;
    const auto* value = std::get_if<std::int64_t>(&rows[0][0]);
    return value ? *value : 0;
}

std::int64_t SaveGeneration::Advance(SQLiteConnection& connection) {
    const std::string table = std::string("\"") + kTable + "\"";
    connection.Execute("CREATE TABLE IF NOT EXISTS " + table +
                       " (\"Id\" integer primary key not null, \"Value\" integer)");
    // An update that touches no row means there is no count yet, so the row is inserted with 1;
    // the next call makes it 2.
    if (connection.Execute("UPDATE " + table + " SET \"Value\" = \"Value\" + 1 WHERE \"Id\" = 1") == 0)
        connection.Execute("INSERT INTO " + table + " (\"Id\", \"Value\") VALUES (1, 1)");
    return InDatabase(connection);
}

void SaveGeneration::Settle(SQLiteConnection& connection, std::int64_t generation, Checkpoint checkpoint) {
    std::string error;
    if (!Record(generation, &error))
        engine::ErrorLog::Refused("how far the save got could not be recorded beside it: " + error);
    if (checkpoint == Checkpoint::Later) return;
    // Generation 7 stops here and 8 goes on to the checkpoint; Now skips this test.
    if (checkpoint == Checkpoint::Due && generation % ActionsPerCheckpoint != 0) return;
    try {
        // SQLite refuses a checkpoint while its own connection has a write transaction open, hence
        // the call after the commit.
        connection.QueryRows("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const std::exception& e) {
        engine::ErrorLog::Refused(std::string("the save's log could not be emptied into it: ") + e.what());
    }
}

std::optional<std::int64_t> SaveGeneration::Recorded() {
    const engine::FileRead read = engine::FileReader::Read(FilePath(), kFileLimit);
    if (!read.bytes) return std::nullopt;
    const std::string& text = *read.bytes;
    if (text.rfind(kHeader, 0) != 0) return std::nullopt;
    const char* first = text.data() + std::char_traits<char>::length(kHeader);
    const char* last = text.data() + text.size();
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The number must follow the header directly and end at the text's end or a line break: "42\n"
    // gives 42, while "42x", "-1" and a number too large for 64 bits give nothing.
    if (ec != std::errc() || end == first || value < 0 || (end != last && *end != '\n')) return std::nullopt;
    return value;
}

bool SaveGeneration::Record(std::int64_t generation, std::string* error) {
    return engine::AtomicFile::Write(FilePath(), kHeader + std::to_string(generation) + "\n", error, true,
                                     engine::AtomicFile::Durability::Unsynced);
}

// A file that is already missing or cannot be removed raises no error.
void SaveGeneration::Forget() {
    std::error_code ec;
    std::filesystem::remove(FilePath(), ec);
}

}  // namespace Db
