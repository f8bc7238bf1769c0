#include "game/config/db/data_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "game/config/db/database.h"
#include "game/config/db/save_files.h"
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
    if (KeyRing::Status() == KeyRing::Found::Lost) {
        // Keys that were never stored (a first start in a folder it cannot write) leave no save to be
        // unreadable: the start simply cannot go on.
        if (!fs::exists(KeyRing::Path()) && !fs::exists(KeyRing::BackupPath()) && !fs::exists(PathOf(name)))
            throw std::runtime_error(KeyRing::Note());
        throw UnreadableSave(UnreadableReason::KeysLost, "the keys cannot be used: " + KeyRing::Note());
    }
    const fs::path path = PathOf(name);
    if (fs::is_directory(path))
        throw UnreadableSave(UnreadableReason::NotAFile, "the database " + path.string() + " is a folder");
    const bool exists = fs::exists(path);
    const bool empty = exists && fs::file_size(path) == 0;
    if ((!exists || empty) && SaveWasMade())
        throw UnreadableSave(exists ? UnreadableReason::Empty : UnreadableReason::Missing,
                             "the database " + path.string() + " is " + (exists ? "empty" : "missing") +
                                 " although a save was made");
    createdNow = !exists || empty;
    // The package ships no database: every table is created and filled at start-up.
    if (createdNow) {
        engine::Log::Info("Database not in Persistent path");
        CreateOwnerOnly(path);
    }
    std::shared_ptr<SQLiteConnection> connection = OpenWithKey(path, recoveryNote);
    const std::string finding = QuickCheck(*connection);
    if (finding == "ok") return connection;
    if (const std::string table = UnreadablePlayerTable(*connection); !table.empty())
        throw UnreadableSave(UnreadableReason::ProgressDamaged,
                             "the database " + path.string() + " has a player's table that cannot be read (" + table +
                                 "; the integrity check: " + finding + ")");
    return Mend(std::move(connection), path, finding, recoveryNote);
}

}  // namespace Db
