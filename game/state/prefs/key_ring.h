#pragma once

#include <array>
#include <filesystem>
#include <string>

// The installation's two secrets: the key of the encrypted key-value file and the raw key of the database,
// each 32 random bytes made at the first start. Losing them would orphan the save for good, so they are
// kept in two copies ("mergefront.keys" and "mergefront.keys.bak" in the data folder, owner-only), each
// with a hash that proves it whole; at every start a copy that is missing or damaged is written again from
// the other.
//
// An installation of an older version kept the key-value key alone in "kvstore.key" and the database
// password in the key-value file: its key-value key is taken over, and a database key is made, which the
// database start-up puts on the file in place of the old password.
class KeyRing {
public:
    using Key = std::array<unsigned char, 32>;

    enum class Found {
        Fresh,     // no save at all: new keys
        Whole,     // both copies
        Repaired,  // one copy, and the other written again from it
        Adopted,   // an older installation's key-value key, with a new database key
        Lost,      // no usable copy on disk (a save exists that new keys could never open, or none could be
                   // written): nothing may be written until the player decides
    };

    // Reads the keys (once a process); never throws.
    static Found Status();
    // Why the keys are lost, or what was repaired; empty otherwise.
    static const std::string& Note();
    // Meaningful unless Lost.
    static const Key& StoreKey();
    static const Key& DatabaseKey();

    static std::filesystem::path Path();
    static std::filesystem::path BackupPath();
    // The older versions' key-value key.
    static std::filesystem::path LegacyStoreKeyPath();

    // The two copies' bytes for `keys`, and back; exposed for the fuzz and damage tests.
    static std::string Encode(const Key& storeKey, const Key& databaseKey);
    static bool Decode(const std::string& bytes, Key& storeKey, Key& databaseKey);
};
