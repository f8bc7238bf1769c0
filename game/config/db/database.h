#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/config/db/data_service.h"
#include "game/config/db/startup_failure.h"

// The scene component that opens the game's database at start-up, one step per frame: open the file,
// create the player tables, import the configuration tables when the stored data version is older than
// this program's (or the tables are missing), then report the database loaded.
//
// Before it opens anything it runs the check of the game's content files, when the run has one: bad
// content stops the start there, with nothing of the player's touched.
//
// When the start-up cannot finish (bad content, a save that cannot be read as it stands, the database
// library is unusable, a CSV resource is missing), IsLoaded stays false, Failure says which kind of failure
// it was, LastError why and PlayerReason the same in the player's words, so that the launcher can show it
// instead of waiting. For a save that cannot be read LastError is the technical account (paths, the
// database's message), which goes to errors.log, and PlayerReason why it could not be read (UnreadableReason) alone.
// LastError is also set, with IsLoaded true, when the start mended something (damaged configuration
// tables, an older key).
class Database : public engine::Component {
public:
    static constexpr int Version = 40;
    static constexpr const char* PrefKey_DB_Version = "td_db_version";
    static constexpr const char* DB_Name = "Config";

    // The component that opened the database; null until the first step of the start-up routine.
    static Database* instance();
    static bool IsLoaded();
    static bool HasFailed();
    static StartupFailure Failure();
    static const std::string& LastError();
    static std::string PlayerReason();
    // For an unreadable save: what the player can take instead of it.
    static SaveFallback Fallback();

    // Completes on the first frame in which the database is open and loaded.
    static engine::Routine WaitForLoad();
    // The stored data version, and whether it is below Version.
    static bool NeedUpdate(int& curDbVersion);
    static void CreateTables(Db::DataService& service);
    // No migration step exists between versions.
    static void UpgradeTables(Db::DataService& service, int oldVersion, int newVersion) {}
    static bool ImportData();
    // Removes the database file and sets the stored data version to 0 (a tool, not used by the game).
    static void ResetDb();

    std::shared_ptr<Db::SQLiteConnection> connection;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Init();
};
