#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/config/db/sqlite_connection.h"

namespace Db {

// How far the save has got: a count that every player action moves on inside its own transaction, kept
// twice, in the database and in a small file beside the keys. The file follows once the action is
// committed, and a checkpoint every second action puts the log into the database file itself. A database
// whose count is below the file's has lost committed actions (its write-ahead log went missing or was
// damaged, or an older copy of the file was put in its place): the start tells the player instead of going
// on.
//
// The file is replaced by a rename but not synced (that would cost two more syncs an action): a killed
// process leaves the old count or the new one. After a power cut it may be behind the database, which
// reads as sound, or ahead of what survived of a log that was never synced, and then the start says that
// the newest part is lost, which is true.
class SaveGeneration {
public:
    static constexpr const char* FileName = "mergefront.generation";
    static std::filesystem::path FilePath();

    // The database's count; 0 when it keeps none yet. Changes nothing.
    static std::int64_t InDatabase(SQLiteConnection& connection);
    // Moves the database's count on by one, inside the open transaction; the new count.
    static std::int64_t Advance(SQLiteConnection& connection);

    // A checkpoint costs three syncs (the log's, the file's, and the log's header when it starts again):
    // after every second action, the log holds at most the last action and the one being written, at
    // 1.5 syncs per action.
    static constexpr std::int64_t ActionsPerCheckpoint = 2;
    // Later: for what the log may lose without a player's loss (a new database's tables, which the next
    // start imports again when they are missing); the next action's checkpoint or the exit's takes it.
    enum class Checkpoint { Due, Now, Later };

    // After an action's commit: the file records `generation`, then, when due (or Now), the checkpoint
    // moves what the log holds into the database file and empties the log. Neither failing undoes the
    // action (it is committed); each is reported to the error log, and a later action tries again.
    static void Settle(SQLiteConnection& connection, std::int64_t generation,
                       Checkpoint checkpoint = Checkpoint::Due);

    // What the file says; nothing when it is missing or does not read as one (the start then trusts the
    // database, as it did before the file existed).
    static std::optional<std::int64_t> Recorded();
    // False, with the reason in `error`, when the file could not be replaced.
    static bool Record(std::int64_t generation, std::string* error = nullptr);
    // The file forgotten: the database's own count is taken as it is at the next start.
    static void Forget();
};

}  // namespace Db
