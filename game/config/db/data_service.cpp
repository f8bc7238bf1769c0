#include "game/config/db/data_service.h"

#include <sodium.h>

#include <ctime>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/state/prefs/kv_storage.h"

namespace fs = std::filesystem;

namespace Db {
namespace {

constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-=+*$#@";
static_assert(sizeof kAlphabet - 1 == 70);

// The companions SQLite keeps beside a database file; a journal left over from another file must never be
// replayed into a new one, so they move with it.
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

fs::path MoveAside(const fs::path& file) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path target = file;
    target += std::string(".unreadable-") + stamp;
    for (int n = 2; fs::exists(target); ++n) {
        target = file;
        target += std::string(".unreadable-") + stamp + "-" + std::to_string(n);
    }
    fs::rename(file, target);  // throws: better to stop than to lose the file
    for (const char* suffix : kCompanions) {
        fs::path companion = file;
        companion += suffix;
        if (!fs::exists(companion)) continue;
        fs::path moved = target;
        moved += suffix;
        fs::rename(companion, moved);
    }
    return target;
}

std::string Password() {
    std::string password = KVStorage::GetString(DataService::PasswordKey);
    if (!password.empty()) return password;
    password = DataService::Cp(9);
    KVStorage::SetString(DataService::PasswordKey, password);
    // A database sealed with a password that is not on disk would be lost at the next start.
    if (!KVStorage::Flush())
        throw std::runtime_error("the database password could not be stored: " + KVStorage::LastError());
    return password;
}

}  // namespace

fs::path DataService::PathOf(const std::string& name) {
    return engine::Application::persistentDataPath() / name;
}

std::string DataService::Cp(int length) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    std::string password;
    for (int i = 0; i < length; ++i)
        password += kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
    return password;
}

DataService::DataService(const std::string& DatabaseName)
    : connection(Open(DatabaseName, createdNow, recoveryNote)) {}

std::shared_ptr<SQLiteConnection> DataService::Open(const std::string& name, bool& createdNow,
                                                    std::string& recoveryNote) {
    const fs::path path = PathOf(name);
    createdNow = !fs::exists(path);
    // The package ships no database: every table is created and filled at start-up.
    if (createdNow) engine::Log::Info("Database not in Persistent path");
    const std::string password = Password();
    try {
        return std::make_shared<SQLiteConnection>(path, password);
    } catch (const SQLiteException& e) {
        if (e.code != SQLITE_NOTADB_CODE) throw;
        fs::path aside = MoveAside(path);
        recoveryNote = "The saved game database " + path.string() +
                       " could not be opened with this installation's key (" + e.what() +
                       "). It was kept as " + aside.string() + " and a new database was started.";
        engine::Log::Error(recoveryNote);
    }
    createdNow = true;
    return std::make_shared<SQLiteConnection>(path, password);
}

}  // namespace Db
