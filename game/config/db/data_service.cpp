#include "game/config/db/data_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "game/config/db/database.h"
#include "game/config/db/save_files.h"
#include "game/config/db/save_folder_check.h"
#include "game/config/db/save_generation.h"
#include "game/config/db/save_health.h"
#include "game/state/prefs/key_ring.h"
#include "game/state/prefs/kv_storage.h"

namespace fs = std::filesystem;

namespace Db {
namespace {

// SQLite keeps these beside a database file; they move with it.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

bool Unreadable(int code) {
    return code == SQLITE_NOTADB_CODE || (code & 0xFF) == 11;  // not a database, or SQLITE_CORRUPT
}

// A game was played here before: the key-value file remembers a database that was made and filled.
bool SaveWasMade() {
    return KVStorage::GetInt(Database::PrefKey_DB_Version, 0) > 0 || KVStorage::HasKey(DataService::PasswordKey);
}

// The file is made empty and owner-only before SQLite opens it; its log and index take the same mode.
void CreateOwnerOnly(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// A new database made beside its place and moved in whole, already in the write-ahead log's format: made in
// place, turning it to the log would cost a rollback journal's four syncs. A power cut while it is made
// leaves no file in its place (a first start again), never a torn one that would read as a damaged save.
// The rename is made durable by the folder's next sync (the log's first, or the key-value file's when it
// says that a save was made).
void CreateDatabase(const fs::path& path) {
    fs::path staged = path;
    staged += ".new";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(staged.string() + suffix));
    CreateOwnerOnly(staged);
    { const SQLiteConnection made(staged, DataService::RawKey(), SQLiteConnection::Access::Unsynced); }
    const int fd = ::open(staged.c_str(), O_WRONLY | O_CLOEXEC);
    const int error = fd < 0 || ::fsync(fd) != 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    if (error)
        throw std::runtime_error("the new database " + staged.string() + " could not be synced: " +
                                 std::strerror(error));
    fs::rename(staged, path);
}

// Opens with the raw key; an older version's file is opened with its passphrase and re-keyed.
std::shared_ptr<SQLiteConnection> OpenWithKey(const fs::path& path, std::string& note) {
    const std::string key = DataService::RawKey();
    try {
        return std::make_shared<SQLiteConnection>(path, key);
    } catch (const SQLiteException& e) {
        if (!Unreadable(e.code)) throw;
        const std::string passphrase = KVStorage::GetString(DataService::PasswordKey);
        if (!passphrase.empty()) {
            try {
                auto connection = std::make_shared<SQLiteConnection>(path, passphrase);
                connection->Rekey(key);
                KVStorage::DeleteKey(DataService::PasswordKey);
                // A passphrase left in the file is harmless: the raw key opens the file first.
                KVStorage::Flush();
                note = "the save was moved from its passphrase to the installation's raw key";
                engine::Log::Info(note);
                return connection;
            } catch (const SQLiteException& old) {
                if (!Unreadable(old.code)) throw;
            }
        }
        throw UnreadableSave(UnreadableReason::Unreadable, "the database " + path.string() + " does not open with this "
                                                      "installation's key (nor its old passphrase): " + e.what());
    }
}

// The log and the index beside the database are SQLite's own files; anything else in their place (a FIFO,
// a link to a device, a folder) would block the open, or take writes that are then lost.
void CheckCompanions(const fs::path& path) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = path.string() + suffix;
        std::error_code ec;
        if (fs::symlink_status(companion, ec).type() == fs::file_type::not_found) continue;
        if (fs::is_regular_file(fs::status(companion, ec))) continue;
        const std::string kind = engine::FileReader::NotAFile(companion);
        throw NewestPartUnreadable(UnreadableReason::NewestPartLost,
                                   companion.string() + " is " + (kind.empty() ? "a link to nothing" : kind) +
                                       ", not the file it should be");
    }
}

// The save's count of stored actions against the one recorded beside the keys, looked at without writing
// anything: a read-only connection reads the log but neither replays it into the file nor removes it, so
// a refused start leaves the damaged log exactly as it was.
void CheckGeneration(const fs::path& path) {
    const std::optional<std::int64_t> recorded = SaveGeneration::Recorded();
    if (!recorded) return;
    // Reading makes the log and its index when they are missing; those it made go again.
    std::vector<fs::path> made;
    for (const char* suffix : kCompanions)
        if (!fs::exists(path.string() + suffix)) made.push_back(path.string() + suffix);
    std::int64_t stored = -1;
    try {
        SQLiteConnection look(path, DataService::RawKey(), SQLiteConnection::Access::ReadOnly);
        stored = SaveGeneration::InDatabase(look);
    } catch (const SQLiteException&) {
        // a key that does not open it, or damage: the open below tells which
    }
    std::error_code ec;
    for (const fs::path& file : made)
        fs::remove(file, ec);
    if (stored < 0 || stored >= *recorded) return;
    const fs::path log = path.string() + "-wal";
    const bool hasLog = fs::exists(log, ec) && fs::file_size(log, ec) > 0;
    throw NewestPartUnreadable(
        UnreadableReason::NewestPartLost,
        "the save (" + path.string() + ") holds " +
        std::to_string(*recorded - stored) + " stored " + (*recorded - stored == 1 ? "action" : "actions") +
        " fewer than the game last kept, so " +
        (hasLog ? "its log (" + log.filename().string() + ") is damaged"
                : "its log (" + log.filename().string() +
                      ") is missing, or an older copy of the file was put in its place") +
        ".");
}

// A log left by a run that was stopped is kept when SQLite could not use all of it (bytes after its last
// whole action: damage, or an action cut short), since opening replays and then removes it.
class LeftLog {
public:
    explicit LeftLog(const fs::path& path)
        : log_(path.string() + "-wal"), copy_(path.string() + "-wal.before-start") {
        std::error_code ec;
        size_ = fs::exists(log_, ec) ? fs::file_size(log_, ec) : 0;
        if (ec || size_ == 0) return;
        fs::copy_file(log_, copy_, fs::copy_options::overwrite_existing, ec);
        copied_ = !ec;
    }

    // After the open: what SQLite took from the log, against what it held.
    void Settle(SQLiteConnection& connection, std::string& note) {
        if (!copied_) return;
        const auto rows = connection.QueryRows("PRAGMA wal_checkpoint(PASSIVE)");
        const auto pageSize = std::get<std::int64_t>(connection.QueryRows("PRAGMA page_size").at(0).at(0));
        const std::int64_t frames = rows.empty() ? -1 : std::get<std::int64_t>(rows[0].at(1));
        std::error_code ec;
        if (frames >= 0 && 32 + frames * (24 + pageSize) == static_cast<std::int64_t>(size_)) {
            fs::remove(copy_, ec);
            return;
        }
        const fs::path kept = engine::AtomicFile::SetAside(copy_, "unused", log_);
        const std::string said = "The save's log held more than SQLite could use (" + std::to_string(size_) +
                                 " bytes); it was kept as " + (kept.empty() ? copy_ : kept).string() + ".";
        engine::Log::Warning(said);
        note += (note.empty() ? "" : " ") + said;
    }

private:
    fs::path log_, copy_;
    std::uintmax_t size_ = 0;
    bool copied_ = false;
};

// The player's tables go into a new file; the damaged one is kept beside it, untouched.
std::shared_ptr<SQLiteConnection> Mend(std::shared_ptr<SQLiteConnection> damaged, const fs::path& path,
                                       const std::string& finding, std::string& note) {
    fs::path rebuilt = path;
    rebuilt += ".rebuilt";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(rebuilt.string() + suffix));
    CreateOwnerOnly(rebuilt);
    CopyPlayerTables(*damaged, rebuilt, DataService::RawKey());
    damaged.reset();
    const fs::path kept = engine::AtomicFile::SetAside(path, "damaged");
    if (kept.empty()) throw std::runtime_error("the damaged save " + path.string() + " could not be kept aside");
    for (const char* suffix : kCompanions)
        if (fs::exists(path.string() + suffix)) fs::rename(path.string() + suffix, kept.string() + suffix);
    fs::rename(rebuilt, path);
    note = "The game's own tables in the save were damaged (" + finding +
           ") and were made again; your progress is intact. The damaged file was kept as " + kept.string() + ".";
    engine::Log::Warning(note);
    return std::make_shared<SQLiteConnection>(path, DataService::RawKey());
}

}  // namespace

fs::path DataService::PathOf(const std::string& name) {
    return engine::Application::persistentDataPath() / name;
}

std::string DataService::RawKey() {
    static const char digits[] = "0123456789abcdef";
    std::string key = "x'";
    for (unsigned char byte : KeyRing::DatabaseKey()) {
        key += digits[byte >> 4];
        key += digits[byte & 0xF];
    }
    return key + "'";
}

DataService::DataService(const std::string& DatabaseName)
    : connection(Open(DatabaseName, createdNow, recoveryNote)) {}

std::shared_ptr<SQLiteConnection> DataService::Open(const std::string& name, bool& createdNow,
                                                    std::string& recoveryNote) {
    const fs::path path = PathOf(name);
    {
        std::error_code ec;
        const bool firstStart = (!fs::exists(path, ec) || fs::file_size(path, ec) == 0) && !SaveWasMade();
        if (firstStart)
            if (const std::string why = SaveFolderCheck::WhyNoSave(path.parent_path()); !why.empty())
                throw CannotMakeSave("The game cannot make its save in " + path.parent_path().string() +
                                     ": " + why + ".");
    }
    if (KeyRing::Status() == KeyRing::Found::Lost) {
        // Keys that were never stored (a first start in a folder it cannot write) leave no save to be
        // unreadable: the start simply cannot go on.
        if (!fs::exists(KeyRing::Path()) && !fs::exists(KeyRing::BackupPath()) && !fs::exists(path))
            throw std::runtime_error(KeyRing::Note());
        throw UnreadableSave(UnreadableReason::KeysLost, "the keys cannot be used: " + KeyRing::Note());
    }
    // A folder, a FIFO or a link to a device in its place: SQLite would fail, block or read forever.
    if (const std::string kind = engine::FileReader::NotAFile(path); !kind.empty())
        throw UnreadableSave(UnreadableReason::NotAFile, "the database " + path.string() + " is " + kind);
    const bool exists = fs::exists(path);
    const bool empty = exists && fs::file_size(path) == 0;
    if ((!exists || empty) && SaveWasMade())
        throw UnreadableSave(exists ? UnreadableReason::Empty : UnreadableReason::Missing,
                             "the database " + path.string() + " is " + (exists ? "empty" : "missing") +
                                 " although a save was made");
    createdNow = !exists || empty;
    if (!createdNow) {
        CheckCompanions(path);
        CheckGeneration(path);
    }
    LeftLog left(path);
    // The package ships no database: every table is created and filled at start-up.
    if (createdNow) {
        engine::Log::Info("Database not in Persistent path");
        CreateDatabase(path);
    }
    std::shared_ptr<SQLiteConnection> connection = OpenWithKey(path, recoveryNote);
    left.Settle(*connection, recoveryNote);
    const std::string finding = QuickCheck(*connection);
    if (finding == "ok") return connection;
    if (const std::string table = UnreadablePlayerTable(*connection); !table.empty())
        throw UnreadableSave(UnreadableReason::ProgressDamaged,
                             "the database " + path.string() + " has a player's table that cannot be read (" + table +
                                 "; the integrity check: " + finding + ")");
    return Mend(std::move(connection), path, finding, recoveryNote);
}

}  // namespace Db
