/*
 * Keeps typed entries in a map that is loaded from an encrypted file at first use and written back
 * as a whole by Flush. Every read and write passes through S, which does the loading, and then
 * through TableFor, which sends progress keys to the attached table and the rest to the map.
 * Changes to the map set the dirty flag and reach the disk only with Flush, while the table takes
 * its changes directly. Flush moves the current file to the backup name before writing the new
 * one, and Load reads the two in the same order of preference.
 */
#include "game/state/prefs/kv_storage.h"


#include <map>
#include <stdexcept>
#include <variant>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "game/core/run_local.h"
#include "game/net/sync_data.h"
#include "game/state/prefs/int_list_text.h"
#include "game/state/prefs/key_ring.h"
#include "game/state/prefs/kv_file_format.h"
#include "game/state/prefs/progress_keys.h"

namespace fs = std::filesystem;

namespace {

using Value = KVValue;

struct Store {
    bool loaded = false;
    // Tells that the map differs from the file. Entries that go to the attached table do not set
    // it, as Flush does not write them.
    bool dirty = false;
    std::map<std::string, Value> values;
    KVLoadStatus status = KVLoadStatus::NotLoaded;
    std::string error;
    KVFileFormat::Key key{};
    // Borrowed, not owned: nothing here deletes it, so it must be detached with null before the
    // table is destroyed.
    KVStorage::ProgressTable* progress = nullptr;
    // Generations that could not be read: set aside at the first write, so that no write ever lands on
    // them, and a start that stops before writing leaves them where they are.
    std::vector<fs::path> unreadable;
};

Core::RunLocal<Store>& StoreSlot() {
    static Core::RunLocal<Store> store;
    return store;
}

// Settles on one status for the run: KeyMissing without keys, else Primary, Backup, Fresh or
// Damaged. It moves no file itself, but only lists the unreadable ones for the first write.
void Load(Store& s) {
    s.loaded = true;
    s.dirty = false;
    s.values.clear();
    s.error.clear();
    s.unreadable.clear();
    if (KeyRing::Status() == KeyRing::Found::Lost) {
        // Whatever the files hold stays as it is until the player decides what becomes of the save.
        s.status = KVLoadStatus::KeyMissing;
        s.error = "the key-value file cannot be read: " + KeyRing::Note();
        return;
    }
    s.key = KeyRing::StoreKey();

    const fs::path primary = KVStorage::FilePath(), backup = KVStorage::BackupPath();
    const engine::FileRead primaryRead = engine::FileReader::Read(primary, engine::FileLimit::KeyValue);
    const engine::FileRead backupRead = engine::FileReader::Read(backup, engine::FileLimit::KeyValue);
    const std::optional<std::string>& primaryBytes = primaryRead.bytes;
    const std::optional<std::string>& backupBytes = backupRead.bytes;
    std::string refusals;
    for (const engine::FileRead* read : {&primaryRead, &backupRead})
        if (!read->refusal.empty()) refusals += "; " + read->refusal;

    // An Open that fails leaves the values unchanged, so the attempt on the backup still starts
    // from an empty map.
    if (primaryBytes && KVFileFormat::Open(*primaryBytes, s.key, s.values)) {
        s.status = KVLoadStatus::Primary;
        return;
    }
    if (backupBytes && KVFileFormat::Open(*backupBytes, s.key, s.values)) {
        s.status = KVLoadStatus::Backup;
        // A missing primary is what a run leaves when it stops between the rename and the write in
        // Flush, so that case is only logged as information. One that is present but unreadable
        // has to be listed: otherwise the next Flush would rename it over the backup that was just
        // read.
        if (!primaryRead.missing) {
            s.unreadable.push_back(primary);
            s.error = "the key-value file " + primary.string() +
                      " could not be read; its previous generation was used" + refusals;
            engine::Log::Warning(s.error);
        } else {
            engine::Log::Info("the key-value file was missing; its previous generation was used");
        }
        return;
    }
    // Both files must be absent for a first start. If one is missing and the other cannot be
    // opened, the store is Damaged.
    if (primaryRead.missing && backupRead.missing) {
        s.status = KVLoadStatus::Fresh;
        return;
    }
    for (const fs::path& file : {primary, backup})
        if (fs::exists(file)) s.unreadable.push_back(file);
    s.status = KVLoadStatus::Damaged;
    s.error =
        "the key-value file could not be read; the store starts empty and the unreadable files are kept" +
        refusals;
    engine::Log::Error(s.error);
}

// Before the first write: the unreadable generations go under names that no write uses.
void SetAsideUnreadable(Store& s) {
    for (const fs::path& file : s.unreadable) {
        if (!fs::exists(file)) continue;
        const fs::path aside = engine::AtomicFile::SetAside(file, "damaged");
        engine::Log::Warning("the unreadable key-value file " + file.string() + " was kept as " +
                             (aside.empty() ? std::string("(it could not be moved)") : aside.string()));
    }
    s.unreadable.clear();
}

// Loads on first access, so no caller has to open the store beforehand.
Store& S() {
    Store& s = *StoreSlot();
    if (!s.loaded) Load(s);
    return s;
}

// The progress table, when `key` is one of its entries and a table is attached.
KVStorage::ProgressTable* TableFor(Store& s, const std::string& key) {
    // Decided anew at each call, so attaching or detaching a table reroutes the progress keys at
    // once.
    return s.progress && ProgressKeys::Contains(key) ? s.progress : nullptr;
}

// For a file entry the result points into the map itself, so it must not be used after that entry
// is erased.
const Value* Find(const std::string& key) {
    Store& s = S();
    if (KVStorage::ProgressTable* table = TableFor(s, key)) return table->Find(key);
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &it->second;
}

template <class T>
T Get(const std::string& key, T fallback) {
    const Value* v = Find(key);
    // get_if gives null when the entry has another type, so nothing is converted: an int 1 read
    // with GetBool yields the default, not true.
    const T* typed = v ? std::get_if<T>(v) : nullptr;
    return typed ? *typed : fallback;
}

void Put(const std::string& key, Value v) {
    Store& s = S();
    if (KVStorage::ProgressTable* table = TableFor(s, key)) {
        // Returns without setting the dirty flag, since the map has not changed.
        table->Store(key, v);
        return;
    }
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

KVLoadStatus KVStorage::LoadStatus() {
    return S().status;
}
const std::string& KVStorage::LastError() {
    return S().error;
}

// Runs in three steps: copy into the table, switch the routing, then erase from the map. Store may
// throw in the first step; the map and the routing are still as they were then, though entries
// already copied stay in the table and win at the next attempt.
void KVStorage::AttachProgressTable(ProgressTable* table) {
    Store& s = S();
    if (!table) {
        s.progress = nullptr;
        return;
    }
    // Into the table first: an entry leaves the file only once the table holds it.
    std::vector<std::string> moved;
    for (const char* key : ProgressKeys::All) {
        auto it = s.values.find(key);
        if (it == s.values.end()) continue;
        // A value already in the table is newer than the file's, so it is kept, and the file's
        // entry is still dropped.
        if (!table->Find(key)) table->Store(key, it->second);
        moved.emplace_back(key);
    }
    s.progress = table;
    if (moved.empty()) return;
    // Erased from the map directly: DeleteKey would now go to the table and remove the values just
    // moved there.
    for (const auto& key : moved)
        s.values.erase(key);
    s.dirty = true;
    // A file that still holds them is harmless: the table's values win at the next start too.
    if (!Flush()) engine::Log::Warning("the moved progress entries are still in the key-value file");
}

// True for an entry of any type, so a typed getter can still return its default for a key that
// exists.
bool KVStorage::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void KVStorage::DeleteKey(const std::string& key) {
    Store& s = S();
    if (ProgressTable* table = TableFor(s, key)) {
        table->Erase(key);
        return;
    }
    if (s.values.erase(key) > 0) s.dirty = true;
}

// The store is loaded before the files go, so a later access does not load them again. The table's
// progress entries are erased too, but the table stays attached.
void KVStorage::DeleteAll() {
    Store& s = S();
    if (s.progress)
        for (const char* key : ProgressKeys::All)
            s.progress->Erase(key);
    s.values.clear();
    s.dirty = false;
    std::error_code ec;
    fs::remove(FilePath(), ec);
    fs::remove(BackupPath(), ec);
}

bool KVStorage::Flush() {
    Store& s = S();
    if (s.status == KVLoadStatus::KeyMissing) return false;
    // An unchanged store is still written when the file is missing, so the first Flush creates it
    // even with no entries, and a store read from the backup gets its current file back.
    if (!s.dirty && fs::exists(FilePath())) return true;
    // Has to come before the rename below, which would otherwise move an unreadable file onto the
    // backup name.
    SetAsideUnreadable(s);
    const std::string sealed = KVFileFormat::Seal(KVFileFormat::Serialize(s.values), s.key);
    std::error_code ec;
    // From here until the write succeeds only the backup holds the previous generation, and a
    // start in between reads it from there. With no current file to move, the existing backup is
    // left alone.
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
        // The dirty flag stays set, so the next Flush tries again.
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

// {3, 14} is stored as the string "3,14". An empty list and no list end up the same, and both read
// back as nothing.
void KVStorage::SetIntList(const std::string& key, const std::optional<std::vector<int>>& numbers) {
    if (!numbers || numbers->empty()) {
        DeleteKey(key);
        return;
    }
    SetString(key, IntListText::Join(*numbers));
}

// The key is looked up first, so that a missing entry gives nothing and is not split as an empty
// text.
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

// Server time is asked for only when there is neither a readable stored moment nor a default. It
// is not stored, so a later read of the same missing key can give a later time.
Drovane::DateTime KVStorage::GetDateTime(const std::string& key,
                                         const std::optional<Drovane::DateTime>& defaultValue) {
    if (HasKey(key))
        if (auto parsed = Drovane::DateTime::Parse(GetString(key))) return *parsed;
    return defaultValue ? *defaultValue : SyncData::Instance()->ServerTime();
}
