#include "game/state/prefs/kv_storage.h"

#include <sodium.h>
#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cstring>
#include <ctime>
#include <map>
#include <stdexcept>
#include <variant>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "game/net/sync_data.h"
#include "game/state/prefs/int_list_text.h"
#include "game/state/prefs/kv_file_format.h"

namespace fs = std::filesystem;

namespace {

using Value = KVFileFormat::Value;

struct Store {
    bool loaded = false;
    bool dirty = false;
    std::map<std::string, Value> values;
    KVLoadStatus status = KVLoadStatus::NotLoaded;
    std::string error;
    KVFileFormat::Key key{};
    bool keyOnDisk = false;
};

engine::ProcessLocal<Store>& StoreSlot() {
    static engine::ProcessLocal<Store> store;
    return store;
}

// Moves a file that cannot be read out of the way under a name that no earlier one has.
fs::path SetAside(const fs::path& file) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path target = file;
    target += std::string(".damaged-") + stamp;
    for (int n = 2; fs::exists(target); ++n) {
        target = file;
        target += std::string(".damaged-") + stamp + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    return ec ? fs::path() : target;
}

bool WriteKey(Store& s) {
    std::string error;
    std::string bytes(reinterpret_cast<const char*>(s.key.data()), s.key.size());
    if (!engine::AtomicFile::Write(KVStorage::KeyPath(), bytes, &error, /*ownerOnly=*/true)) {
        s.error = "the key of the key-value store could not be written: " + error;
        engine::Log::Error(s.error);
        return false;
    }
    s.keyOnDisk = true;
    return true;
}

void NewKey(Store& s) {
    randombytes_buf(s.key.data(), s.key.size());
    s.keyOnDisk = false;
    WriteKey(s);
}

// Reads the installation's key; false when there is none or it is unusable.
bool ReadKey(Store& s) {
    const fs::path path = KVStorage::KeyPath();
    auto bytes = engine::AtomicFile::Read(path);
    if (!bytes) return false;
    if (bytes->size() != KVFileFormat::KeySize) {
        engine::Log::Error("the key file " + path.string() + " is damaged (" + std::to_string(bytes->size()) +
                           " bytes)");
        return false;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
        engine::Log::Warning("the key file " + path.string() + " was readable by others; made owner-only");
        ::chmod(path.c_str(), 0600);
    }
    std::memcpy(s.key.data(), bytes->data(), KVFileFormat::KeySize);
    s.keyOnDisk = true;
    return true;
}

void Load(Store& s) {
    s.loaded = true;
    s.dirty = false;
    s.values.clear();
    s.error.clear();
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");

    const fs::path primary = KVStorage::FilePath(), backup = KVStorage::BackupPath();
    auto primaryBytes = engine::AtomicFile::Read(primary);
    auto backupBytes = engine::AtomicFile::Read(backup);
    const bool haveKey = ReadKey(s);

    if (haveKey && primaryBytes && KVFileFormat::Open(*primaryBytes, s.key, s.values)) {
        s.status = KVLoadStatus::Primary;
        return;
    }
    if (haveKey && backupBytes && KVFileFormat::Open(*backupBytes, s.key, s.values)) {
        s.status = KVLoadStatus::Backup;
        if (primaryBytes) {
            fs::path aside = SetAside(primary);
            s.error = "the key-value file " + primary.string() + " could not be read and was moved to " +
                      aside.string() + "; its previous generation was used";
            engine::Log::Warning(s.error);
        } else {
            engine::Log::Info("the key-value file was missing; its previous generation was used");
        }
        return;
    }
    if (!primaryBytes && !backupBytes) {
        s.status = KVLoadStatus::Fresh;
        if (!haveKey) NewKey(s);
        return;
    }
    // Neither generation opens. Keep both for inspection, under names the next Flush cannot overwrite.
    std::string moved;
    for (const fs::path& file : {primary, backup}) {
        if (!fs::exists(file)) continue;
        fs::path aside = SetAside(file);
        moved += (moved.empty() ? "" : ", ") +
                 (aside.empty() ? file.string() + " (could not be moved)" : aside.string());
    }
    s.status = KVLoadStatus::Damaged;
    s.error = std::string("the key-value file could not be read") +
              (haveKey ? "" : " (its key is missing or damaged)") +
              "; the store starts empty and the unreadable files were kept as " + moved;
    engine::Log::Error(s.error);
    if (!haveKey) NewKey(s);
}

Store& S() {
    Store& s = *StoreSlot();
    if (!s.loaded) Load(s);
    return s;
}

template <class T>
T Get(const std::string& key, T fallback) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void Put(const std::string& key, Value v) {
    Store& s = S();
    s.values[key] = std::move(v);
    s.dirty = true;
}

}  // namespace

fs::path KVStorage::FilePath() {
    return engine::Application::persistentDataPath() / "kvstore.dat";
}
fs::path KVStorage::BackupPath() {
    return engine::Application::persistentDataPath() / "kvstore.dat.bak";
}
fs::path KVStorage::KeyPath() {
    return engine::Application::persistentDataPath() / "kvstore.key";
}

KVLoadStatus KVStorage::LoadStatus() {
    return S().status;
}
const std::string& KVStorage::LastError() {
    return S().error;
}

bool KVStorage::HasKey(const std::string& key) {
    return S().values.count(key) > 0;
}

void KVStorage::DeleteKey(const std::string& key) {
    Store& s = S();
    if (s.values.erase(key) > 0) s.dirty = true;
}

void KVStorage::DeleteAll() {
    Store& s = S();
    s.values.clear();
    s.dirty = false;
    std::error_code ec;
    fs::remove(FilePath(), ec);
    fs::remove(BackupPath(), ec);
}

bool KVStorage::Flush() {
    Store& s = S();
    if (!s.dirty && fs::exists(FilePath())) return true;
    if (!s.keyOnDisk && !WriteKey(s)) return false;
    const std::string sealed = KVFileFormat::Seal(KVFileFormat::Serialize(s.values), s.key);
    std::error_code ec;
    if (fs::exists(FilePath(), ec)) {
        fs::rename(FilePath(), BackupPath(), ec);
        if (ec)
            engine::Log::Warning("the previous key-value file could not be kept as a backup: " +
                                 ec.message());
    }
    std::string error;
    if (!engine::AtomicFile::Write(FilePath(), sealed, &error, /*ownerOnly=*/true)) {
        s.error = "the key-value file could not be written: " + error;
        engine::Log::Error(s.error);
        return false;
    }
    s.dirty = false;
    return true;
}

void KVStorage::SetBool(const std::string& key, bool value) {
    Put(key, value);
}
bool KVStorage::GetBool(const std::string& key, bool defaultValue) {
    return Get<bool>(key, defaultValue);
}
void KVStorage::SetInt(const std::string& key, int value) {
    Put(key, value);
}
int KVStorage::GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
void KVStorage::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
float KVStorage::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
void KVStorage::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}
std::string KVStorage::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

void KVStorage::SetIntList(const std::string& key, const std::optional<std::vector<int>>& numbers) {
    if (!numbers || numbers->empty()) {
        DeleteKey(key);
        return;
    }
    SetString(key, IntListText::Join(*numbers));
}

std::optional<std::vector<int>> KVStorage::GetIntList(const std::string& key) {
    if (!HasKey(key)) return std::nullopt;
    return IntListText::Split(GetString(key));
}

void KVStorage::SetDateTime(const std::string& key, const std::optional<Drovane::DateTime>& dateTime) {
    if (!dateTime) {
        DeleteKey(key);
        return;
    }
    SetString(key, dateTime->ToString());
}

Drovane::DateTime KVStorage::GetDateTime(const std::string& key,
                                         const std::optional<Drovane::DateTime>& defaultValue) {
    if (HasKey(key))
        if (auto parsed = Drovane::DateTime::Parse(GetString(key))) return *parsed;
    return defaultValue ? *defaultValue : SyncData::Instance()->ServerTime();
}
