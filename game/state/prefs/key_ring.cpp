/*
 * Loads the installation's two keys at the first accessor call and keeps them, with the outcome,
 * in one Ring for the run. Load tries the two key files first, then the older single-key file, and
 * makes a new store key only when no save exists. Keys it had to make or take over are written to
 * both files before they count as usable. Callers need to look at Status before using a key,
 * because the key accessors return a reference even when the outcome is Lost.
 */
#include "game/state/prefs/key_ring.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cstring>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "game/core/run_local.h"

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[] = {'M', 'F', 'K', 'R', 1};
constexpr std::size_t kMagicSize = sizeof kMagic;
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kHashSize = crypto_generichash_BYTES;  // 32
// 5 + 2 * 32 + 32 = 101 bytes; Decode refuses any other length.
constexpr std::size_t kFileSize = kMagicSize + 2 * kKeySize + kHashSize;

// The files whose presence means a save exists, which keys made anew could never open.
const char* const kSaveFiles[] = {"Config", "kvstore.dat", "kvstore.dat.bak"};

struct Ring {
    bool loaded = false;
    KeyRing::Found found = KeyRing::Found::Fresh;
    std::string note;
    KeyRing::Key storeKey{}, databaseKey{};
};

Core::RunLocal<Ring>& Slot() {
    static Core::RunLocal<Ring> ring;
    return ring;
}

// Hashed without a key, so that a copy can be checked before any secret is known.
std::string Hash(const std::string& bytes) {
    std::string hash(kHashSize, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(),
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, 0);
    return hash;
}

bool Write(const fs::path& file, const std::string& bytes, std::string& error,
           engine::AtomicFile::Durability durability = engine::AtomicFile::Durability::Synced) {
    return engine::AtomicFile::Write(file, bytes, &error, /*ownerOnly=*/true, durability);
}

// Tells a first start from lost keys: a single one of these files is enough to rule out making new
// ones.
bool SaveExists() {
    for (const char* name : kSaveFiles)
        if (fs::exists(engine::Application::persistentDataPath() / name)) return true;
    return false;
}

// A copy that became readable by others is made the owner's alone again.
void OwnerOnly(const fs::path& file) {
    struct stat st {};
    // The mask keeps the group and other bits: 0644 leaves 044 and is tightened, 0600 leaves 0 and
    // is left alone. A file that cannot be examined, such as a missing one, is skipped.
    if (::stat(file.c_str(), &st) != 0 || (st.st_mode & 077) == 0) return;
    ::chmod(file.c_str(), 0600);
    engine::Log::Warning("the key file " + file.string() + " was readable by others; made owner-only");
}

void Fill(KeyRing::Key& key) {
    randombytes_buf(key.data(), key.size());
}

void Load(Ring& r) {
    // Set before the work, so that a failed load is not tried again and its outcome holds for the
    // run.
    r.loaded = true;
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure. It has to come before the hashing and the random bytes below.
    if (sodium_init() < 0) {
        r.found = KeyRing::Found::Lost;
        r.note = "the cryptographic library could not be started";
        return;
    }
    const engine::FileRead primaryRead = engine::FileReader::Read(KeyRing::Path(), engine::FileLimit::Keys);
    const engine::FileRead backupRead =
        engine::FileReader::Read(KeyRing::BackupPath(), engine::FileLimit::Keys);
    const std::optional<std::string>& primary = primaryRead.bytes;
    const std::optional<std::string>& backup = backupRead.bytes;
    // Each copy decodes into its own pair of keys, so that either can be used when the other
    // fails.
    KeyRing::Key s{}, d{};
    const bool primaryOk = primary && KeyRing::Decode(*primary, s, d);
    KeyRing::Key bs{}, bd{};
    const bool backupOk = backup && KeyRing::Decode(*backup, bs, bd);
    std::string error;

    if (primaryOk || backupOk) {
        for (const fs::path& copy : {KeyRing::Path(), KeyRing::BackupPath()}) OwnerOnly(copy);
        r.storeKey = primaryOk ? s : bs;
        r.databaseKey = primaryOk ? d : bd;
        const std::string whole = primaryOk ? *primary : *backup;
        // Two whole copies can still differ, for instance after only one was replaced. The
        // primary's keys then win and the backup is written again from it.
        if (primaryOk && backupOk && *primary == *backup) {
            r.found = KeyRing::Found::Whole;
            return;
        }
        const fs::path redo = primaryOk ? KeyRing::BackupPath() : KeyRing::Path();
        // A damaged copy is kept as it was, beside the one written again.
        if (fs::exists(redo)) engine::AtomicFile::SetAside(redo, "damaged");
        r.found = KeyRing::Found::Repaired;
        // The outcome is Repaired even when this write fails, since the keys in hand came from a
        // whole copy; the note tells the two cases apart.
        r.note = Write(redo, whole, error) ? "the key copy " + redo.string() + " was missing or damaged and was written again"
                                           : "the key copy " + redo.string() + " is missing or damaged and could not be "
                                             "written again: " + error;
        engine::Log::Warning(r.note);
        return;
    }

    const auto legacy =
        engine::FileReader::Read(KeyRing::LegacyStoreKeyPath(), engine::FileLimit::Keys).bytes;
    // Tried before SaveExists, because an older installation has a save as well and would
    // otherwise be reported as Lost. Only a file of exactly 32 bytes is taken; any other length
    // falls through to the branches below.
    if (legacy && legacy->size() == kKeySize) {
        std::memcpy(r.storeKey.data(), legacy->data(), kKeySize);
        Fill(r.databaseKey);
        r.found = KeyRing::Found::Adopted;
    } else if (SaveExists()) {
        r.found = KeyRing::Found::Lost;
        r.note = "the key files (" + KeyRing::Path().filename().string() + " and its copy) are " +
                 (primary || backup ? "damaged" : "missing");
        for (const engine::FileRead* read : {&primaryRead, &backupRead})
            if (!read->refusal.empty()) r.note += "; " + read->refusal;
        engine::Log::Error(r.note);
        return;
    } else {
        Fill(r.storeKey);
        Fill(r.databaseKey);
        r.found = KeyRing::Found::Fresh;
    }
    const std::string bytes = KeyRing::Encode(r.storeKey, r.databaseKey);
    // Both copies, or no save is made with keys that the next start would not find. They share a folder:
    // the copy's folder sync makes both renames durable, before anything is sealed with the keys.
    if (!Write(KeyRing::Path(), bytes, error, engine::AtomicFile::Durability::SyncedFolderLater) ||
        !Write(KeyRing::BackupPath(), bytes, error)) {
        // Keys that are not in both files are reported as Lost although they are in memory.
        // KVStorage then loads as KeyMissing and its Flush refuses to write.
        r.found = KeyRing::Found::Lost;
        r.note = "the key files could not be written: " + error;
        engine::Log::Error(r.note);
    }
}

// The accessors below go through here, so whichever is called first does the loading.
Ring& R() {
    Ring& r = *Slot();
    if (!r.loaded) Load(r);
    return r;
}

}  // namespace

// Bytes 0 to 4 hold the magic, 5 to 36 the store key, 37 to 68 the database key, and 69 to 100 the
// hash of the 69 bytes before it.
std::string KeyRing::Encode(const Key& storeKey, const Key& databaseKey) {
    std::string bytes(kMagic, kMagicSize);
    bytes.append(reinterpret_cast<const char*>(storeKey.data()), storeKey.size());
    bytes.append(reinterpret_cast<const char*>(databaseKey.data()), databaseKey.size());
    return bytes + Hash(bytes);
}

// The length is checked first, so that the fixed offsets stay inside the text. The keys are copied
// out only after the hash matches, so a false result leaves both arguments untouched.
bool KeyRing::Decode(const std::string& bytes, Key& storeKey, Key& databaseKey) {
    if (bytes.size() != kFileSize || std::memcmp(bytes.data(), kMagic, kMagicSize) != 0) return false;
    const std::size_t body = kFileSize - kHashSize;
    if (Hash(bytes.substr(0, body)) != bytes.substr(body)) return false;
    std::memcpy(storeKey.data(), bytes.data() + kMagicSize, kKeySize);
    std::memcpy(databaseKey.data(), bytes.data() + kMagicSize + kKeySize, kKeySize);
    return true;
}

KeyRing::Found KeyRing::Status() {
    return R().found;
}
const std::string& KeyRing::Note() {
    return R().note;
}
const KeyRing::Key& KeyRing::StoreKey() {
    return R().storeKey;
}
const KeyRing::Key& KeyRing::DatabaseKey() {
    return R().databaseKey;
}

fs::path KeyRing::Path() {
    return engine::Application::persistentDataPath() / "mergefront.keys";
}
fs::path KeyRing::BackupPath() {
    return engine::Application::persistentDataPath() / "mergefront.keys.bak";
}
fs::path KeyRing::LegacyStoreKeyPath() {
    return engine::Application::persistentDataPath() / "kvstore.key";
}
