#include "game/state/prefs/kv_storage.h"

#include <sodium.h>

#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <stdexcept>
#include <variant>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "game/net/sync_data.h"
#include "game/state/prefs/int_list_text.h"
#include "game/state/prefs/key_ring.h"
#include "game/state/prefs/progress_keys.h"

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[] = {'M', 'F', 'K', 'V', 1};
constexpr std::size_t kMagicSize = sizeof kMagic;
constexpr std::size_t kKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

using Value = KVValue;
enum Tag : unsigned char { TagBool = 1, TagInt = 2, TagFloat = 3, TagString = 4 };

struct Store {
    bool loaded = false;
    bool dirty = false;
    std::map<std::string, Value> values;
    KVLoadStatus status = KVLoadStatus::NotLoaded;
    std::string error;
    std::array<unsigned char, kKeySize> key{};
    KVStorage::ProgressTable* progress = nullptr;
    // Generations that could not be read: set aside at the first write, so that no write ever lands on
    // them, and a start that stops before writing leaves them where they are.
    std::vector<fs::path> unreadable;
};

engine::ProcessLocal<Store>& StoreSlot() {
    static engine::ProcessLocal<Store> store;
    return store;
}

// ---- plain layout: u32 count, then per entry: tag, u32 key length, key, payload

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string Serialize(const std::map<std::string, Value>& values) {
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        unsigned char tag = static_cast<unsigned char>(TagBool + value.index());
        out += static_cast<char>(tag);
        PutU32(out, static_cast<std::uint32_t>(key.size()));
        out += key;
        if (const bool* b = std::get_if<bool>(&value)) {
            out += static_cast<char>(*b ? 1 : 0);
        } else if (const int* i = std::get_if<int>(&value)) {
            PutU32(out, static_cast<std::uint32_t>(*i));
        } else if (const float* f = std::get_if<float>(&value)) {
            std::uint32_t bits;
            std::memcpy(&bits, f, 4);
            PutU32(out, bits);
        } else {
            const auto& s = std::get<std::string>(value);
            PutU32(out, static_cast<std::uint32_t>(s.size()));
            out += s;
        }
    }
    return out;
}

class Reader {
public:
    explicit Reader(const std::string& data) : data_(data) {}
    bool U32(std::uint32_t& v) {
        if (data_.size() - pos_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(data_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool Byte(unsigned char& v) {
        if (pos_ >= data_.size()) return false;
        v = static_cast<unsigned char>(data_[pos_++]);
        return true;
    }
    bool Text(std::string& s) {
        std::uint32_t n;
        if (!U32(n) || data_.size() - pos_ < n) return false;
        s.assign(data_, pos_, n);
        pos_ += n;
        return true;
    }
    bool AtEnd() const { return pos_ == data_.size(); }

private:
    const std::string& data_;
    std::size_t pos_ = 0;
};

bool Deserialize(const std::string& plain, std::map<std::string, Value>& values) {
    Reader r(plain);
    std::uint32_t count;
    if (!r.U32(count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        unsigned char tag;
        std::string key;
        if (!r.Byte(tag) || !r.Text(key)) return false;
        switch (tag) {
            case TagBool: {
                unsigned char b;
                if (!r.Byte(b) || b > 1) return false;
                values[key] = b == 1;
                break;
            }
            case TagInt: {
                std::uint32_t v;
                if (!r.U32(v)) return false;
                values[key] = static_cast<int>(v);
                break;
            }
            case TagFloat: {
                std::uint32_t bits;
                if (!r.U32(bits)) return false;
                float f;
                std::memcpy(&f, &bits, 4);
                values[key] = f;
                break;
            }
            case TagString: {
                std::string s;
                if (!r.Text(s)) return false;
                values[key] = std::move(s);
                break;
            }
            default:
                return false;
        }
    }
    return r.AtEnd();
}

std::string Seal(const std::string& plain, const std::array<unsigned char, kKeySize>& key) {
    std::string out(kMagic, kMagicSize);
    unsigned char nonce[kNonceSize];
    randombytes_buf(nonce, sizeof nonce);
    out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
    std::string cipher(plain.size() + kTagSize, '\0');
    unsigned long long cipherLen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(cipher.data()), &cipherLen,
                                               reinterpret_cast<const unsigned char*>(plain.data()),
                                               plain.size(), reinterpret_cast<const unsigned char*>(kMagic),
                                               kMagicSize, nullptr, nonce, key.data());
    cipher.resize(cipherLen);
    return out + cipher;
}

bool Open(const std::string& sealed, const std::array<unsigned char, kKeySize>& key,
          std::map<std::string, Value>& values) {
    if (sealed.size() < kMagicSize + kNonceSize + kTagSize ||
        std::memcmp(sealed.data(), kMagic, kMagicSize) != 0)
        return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data() + kMagicSize);
    const auto* cipher = nonce + kNonceSize;
    std::size_t cipherLen = sealed.size() - kMagicSize - kNonceSize;
    std::string plain(cipherLen - kTagSize, '\0');
    unsigned long long plainLen = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(plain.data()), &plainLen, nullptr, cipher, cipherLen,
            reinterpret_cast<const unsigned char*>(kMagic), kMagicSize, nonce, key.data()) != 0)
        return false;
    plain.resize(plainLen);
    std::map<std::string, Value> read;
    if (!Deserialize(plain, read)) return false;
    values = std::move(read);
    return true;
}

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
    auto primaryBytes = engine::AtomicFile::Read(primary);
    auto backupBytes = engine::AtomicFile::Read(backup);

    if (primaryBytes && Open(*primaryBytes, s.key, s.values)) {
        s.status = KVLoadStatus::Primary;
        return;
    }
    if (backupBytes && Open(*backupBytes, s.key, s.values)) {
        s.status = KVLoadStatus::Backup;
        if (primaryBytes) {
            s.unreadable.push_back(primary);
            s.error = "the key-value file " + primary.string() +
                      " could not be read; its previous generation was used";
            engine::Log::Warning(s.error);
        } else {
            engine::Log::Info("the key-value file was missing; its previous generation was used");
        }
        return;
    }
    if (!primaryBytes && !backupBytes) {
        s.status = KVLoadStatus::Fresh;
        return;
    }
    for (const fs::path& file : {primary, backup})
        if (fs::exists(file)) s.unreadable.push_back(file);
    s.status = KVLoadStatus::Damaged;
    s.error = "the key-value file could not be read; the store starts empty and the unreadable files are kept";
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

Store& S() {
    Store& s = *StoreSlot();
    if (!s.loaded) Load(s);
    return s;
}

// The progress table, when `key` is one of its entries and a table is attached.
KVStorage::ProgressTable* TableFor(Store& s, const std::string& key) {
    return s.progress && ProgressKeys::Contains(key) ? s.progress : nullptr;
}

const Value* Find(const std::string& key) {
    Store& s = S();
    if (KVStorage::ProgressTable* table = TableFor(s, key)) return table->Find(key);
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &it->second;
}

template <class T>
T Get(const std::string& key, T fallback) {
    const Value* v = Find(key);
    const T* typed = v ? std::get_if<T>(v) : nullptr;
    return typed ? *typed : fallback;
}

void Put(const std::string& key, Value v) {
    Store& s = S();
    if (KVStorage::ProgressTable* table = TableFor(s, key)) {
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
        if (!table->Find(key)) table->Store(key, it->second);
        moved.emplace_back(key);
    }
    s.progress = table;
    if (moved.empty()) return;
    for (const auto& key : moved)
        s.values.erase(key);
    s.dirty = true;
    // A file that still holds them is harmless: the table's values win at the next start too.
    if (!Flush()) engine::Log::Warning("the moved progress entries are still in the key-value file");
}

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
    if (!s.dirty && fs::exists(FilePath())) return true;
    SetAsideUnreadable(s);
    const std::string sealed = Seal(Serialize(s.values), s.key);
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
