#include "game/config/db/database.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/error_log.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/config/db/content_checker.h"
#include "game/config/db/import_csv.h"
#include "game/config/db/player_tables_repair.h"
#include "game/config/db/progress_values.h"
#include "game/config/db/save_files.h"
#include "game/config/db/save_folder_check.h"
#include "game/config/db/save_generation.h"
#include "game/core/run_local.h"
#include "game/core/services.h"
#include "game/state/prefs/kv_storage.h"

namespace {
struct DatabaseState {
    engine::Ref<Database> instance;
    bool isLoaded = false;
    StartupFailure failure = StartupFailure::None;
    SaveFallback fallback = SaveFallback::None;
    std::string lastError;
    std::optional<UnreadableReason> unreadable;
    std::unique_ptr<Db::ProgressValues> progress;
};

DatabaseState& S() {
    static Core::RunLocal<DatabaseState> state;
    return *state;
}

// Only records and logs; the caller must still co_return.
void Fail(const std::string& message, StartupFailure kind = StartupFailure::Other) {
    S().failure = kind;
    S().lastError = message;
    engine::Log::Error(message);
}
}  // namespace

Database* Database::instance() {
    return S().instance.get();
}
bool Database::IsLoaded() {
    return S().isLoaded;
}
bool Database::HasFailed() {
    return S().failure != StartupFailure::None;
}
StartupFailure Database::Failure() {
    return S().failure;
}
SaveFallback Database::Fallback() {
    return S().fallback;
}
const std::string& Database::LastError() {
    return S().lastError;
}
std::string Database::PlayerReason() {
    return S().unreadable ? PlayerWords(*S().unreadable) : S().lastError;
}

namespace {

// A new database's start written without syncs, until End (or however the start ends).
class UnsyncedWhileNew {
public:
    UnsyncedWhileNew(Db::SQLiteConnection& connection, bool isNew) : connection_(isNew ? &connection : nullptr) {
        if (connection_) connection_->SetSynced(false);
    }
    UnsyncedWhileNew(const UnsyncedWhileNew&) = delete;
    UnsyncedWhileNew& operator=(const UnsyncedWhileNew&) = delete;
    ~UnsyncedWhileNew() {
        try {
            End();
        } catch (const std::exception& e) {
            engine::ErrorLog::Refused(std::string("the save's syncs could not be turned on again: ") + e.what());
        }
    }
    void End() {
        if (connection_) std::exchange(connection_, nullptr)->SetSynced(true);
    }

private:
    Db::SQLiteConnection* connection_;
};

}  // namespace

void Database::Start() {
    StartCoroutine(Init());
}

void Database::OnDestroy() {
    // The check keeps an older object, destroyed late, from clearing the slot of a newer one.
    if (S().instance.get() == this) S().instance = engine::Ref<Database>();
}

engine::Routine Database::WaitForLoad() {
    // Both are needed: Init sets the instance well before loading ends, and OnDestroy clears it
    // without resetting the loaded flag.
    while (!(instance() && IsLoaded()))
        co_await engine::Wait::NextFrame();
}

// Fills `curDbVersion` whatever the answer, with 0 when no version is stored. A stored version
// above Version counts as up to date.
bool Database::NeedUpdate(int& curDbVersion) {
    curDbVersion = KVStorage::GetInt(PrefKey_DB_Version, 0);
    return curDbVersion < Version;
}

void Database::CreateTables(Db::DataService& service) {
    service.connection->CreateTable<SoldierData>();
    service.connection->CreateTable<FightSoldierInfo>();
}

bool Database::ImportData() {
    return ImportCsv::ImportDataFromCsv();
}

void Database::ResetDb() {
    std::error_code ec;
    std::filesystem::remove(Db::DataService::PathOf(DB_Name), ec);
    // DataService::Open takes a positive version without a file for a lost save and throws
    // UnreadableSave, so the version has to go back to 0 along with the file.
    KVStorage::SetInt(PrefKey_DB_Version, 0);
    KVStorage::Flush();
}

engine::Routine Database::Init() {
    ContentChecker* check = Core::Services::Get<ContentChecker>();
    if (const std::string problems = check ? check->Problems() : std::string(); !problems.empty()) {
        Fail(problems, StartupFailure::Content);
        co_return;
    }
    std::unique_ptr<Db::DataService> service;
    try {
        service = std::make_unique<Db::DataService>(DB_Name);
    } catch (const Db::UnreadableSave& e) {
        Fail(e.what(), StartupFailure::UnreadableSave);
        S().unreadable = e.reason;
        // Where only the newest part is lost, the older state the file holds is the player's to take.
        if (dynamic_cast<const Db::NewestPartUnreadable*>(&e)) S().fallback = SaveFallback::OlderState;
        // The player reads the problem in their own words; the account of it is kept for whoever looks.
        engine::ErrorLog::Refused(std::string("the save could not be read: ") + e.what());
        co_return;
    } catch (const Db::CannotMakeSave& e) {
        Fail(e.what());
        co_return;
    } catch (const std::exception& e) {
        Fail(std::string("The game's database could not be opened: ") + e.what());
        co_return;
    }
    connection = service->connection;
    // A new database holds nothing of the player's until the start is done, and its tables lost in a power
    // cut are made again by the next start: they are written without a sync (the log's first two
    // included). The syncs are back before anything of the player's is written, whatever way the start ends.
    UnsyncedWhileNew unsynced(*connection, service->createdNow);
    S().instance = this;
    if (!service->recoveryNote.empty()) S().lastError = service->recoveryNote;
    co_await engine::Wait::NextFrame();

    bool repaired = false;
    try {
        CreateTables(*service);
        S().progress = std::make_unique<Db::ProgressValues>(connection);
        KVStorage::AttachProgressTable(S().progress.get());
        const Db::PlayerTablesRepair repair = Db::RepairPlayerTables(*connection);
        repaired = repair.Changed();
        if (repaired)
            engine::Log::Info("the soldier tables were put right: " +
                              std::to_string(repair.unplacedRecordsDeleted) + " stacks merged away, " +
                              std::to_string(repair.orphanPlacementsDeleted) + " empty placements, " +
                              std::to_string(repair.placementsMoved) + " stacks moved to a cell of their own");
    } catch (const std::exception& e) {
        KVStorage::AttachProgressTable(nullptr);
        Fail(std::string("The game's tables could not be created: ") + e.what());
        co_return;
    }
    co_await engine::Wait::NextFrame();

    int stored = 0;
    bool configMissing = !connection->TableExists("Soldier") || !connection->TableExists("Enemy");
    if (NeedUpdate(stored) || configMissing) {
        std::string error;
        if (!ImportCsv::ImportDataFromCsv(&error)) {
            // The version stays where it was, so the next start imports again.
            Fail("The game's configuration could not be imported: " + error);
            co_return;
        }
        co_await engine::Wait::NextFrame();
        co_await engine::Wait::NextFrame();
        KVStorage::SetInt(PrefKey_DB_Version, Version);
        // Not fatal: the tables are in place, and a version left behind only means one more import.
        if (!KVStorage::Flush())
            engine::Log::Warning("the data version could not be stored; the next start imports again");
    }
    // What the start itself wrote (an import, repairs) goes into the file, and the record beside the keys
    // catches up with an action whose commit came just before the game was stopped. A new database holds
    // nothing of the player's yet: its tables, lost with the log, are made again by the next start, so
    // a first start leaves its checkpoint (three syncs) to the first actions or the exit.
    unsynced.End();
    const bool onlyNewTables = service->createdNow && service->recoveryNote.empty() && !repaired;
    Db::SaveGeneration::Settle(*connection, Db::SaveGeneration::InDatabase(*connection),
                               onlyNewTables ? Db::SaveGeneration::Checkpoint::Later
                                             : Db::SaveGeneration::Checkpoint::Now);
    S().isLoaded = true;
}
