#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/foundation/drovane/date_time.h"
#include "game/state/prefs/kv_file_format.h"

// How the encrypted key-value file was found when it was loaded.
enum class KVLoadStatus {
    NotLoaded,
    Fresh,    // no file yet: a first start
    Primary,  // the current file
    Backup,   // the current file was missing or unreadable; the previous generation was read
    Damaged,  // neither generation could be read; the store started empty (the files are set aside, as
              // "*.damaged-<time>", before anything is written)
    KeyMissing,  // the installation's keys are lost (KeyRing): the files are left alone and nothing is written
};

// One stored value.
using KVValue = KVFileFormat::Value;

// The encrypted key-value file: typed entries (bool, int, float, string) by key. Changes stay in memory
// until Flush, which writes the whole store to a temporary file, syncs it and renames it over the file,
// keeping the generation before as a backup; a crash leaves either generation whole.
//
// The file is sealed with authenticated encryption (libsodium's XChaCha20-Poly1305). The key is a secret
// made for this installation and kept beside it in the data folder, readable by the owner only (KeyRing).
//
// The entries that belong to the player's progress (ProgressKeys) are not kept in the file once the
// database is open: they live in a table of the database, which the database start-up attaches, so that
// they commit with the action that changes them. Before that, and without a database, they are file
// entries like the others.
class KVStorage {
public:
    // Where the progress entries live once attached.
    class ProgressTable {
    public:
        virtual ~ProgressTable() = default;
        virtual const KVValue* Find(const std::string& key) const = 0;
        // Throws when the value cannot be stored; nothing changes then.
        virtual void Store(const std::string& key, const KVValue& value) = 0;
        virtual void Erase(const std::string& key) = 0;
    };
    // From now on the progress entries live in `table` (null: in the file again). The file's own progress
    // entries move into the table once; where the table has a value already, it wins. Throws when an entry
    // cannot be moved; the store then stays as it was.
    static void AttachProgressTable(ProgressTable* table);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Forgets every entry and deletes the store's files (both generations).
    static void DeleteAll();
    // Makes the changes durable. False (and the changes kept in memory) when the file cannot be written.
    static bool Flush();

    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key) { return GetInt(key, 0); }
    static int GetInt(const std::string& key, int defaultValue);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key) { return GetFloat(key, 0.0f); }
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});

    // A non-empty list is stored as its numbers joined with ","; an empty or missing list deletes the key.
    static void SetIntList(const std::string& key, const std::optional<std::vector<int>>& numbers);
    // Nothing for a missing key; throws std::invalid_argument when a stored piece is not a number.
    static std::optional<std::vector<int>> GetIntList(const std::string& key);
    // Stored in the date-time's text form; a missing value deletes the key.
    static void SetDateTime(const std::string& key, const std::optional<Drovane::DateTime>& dateTime);
    // The stored moment; for a missing or unreadable one the default, or without a default the trusted
    // server time (SyncData::ServerTime).
    static Drovane::DateTime GetDateTime(const std::string& key,
                                         const std::optional<Drovane::DateTime>& defaultValue = std::nullopt);

    // Where the store lives: the file and its previous generation, in the persistent data folder.
    static std::filesystem::path FilePath();
    static std::filesystem::path BackupPath();

    // How the store was found when it was loaded (loading it if needed), and what went wrong, if anything.
    static KVLoadStatus LoadStatus();
    static const std::string& LastError();
};
