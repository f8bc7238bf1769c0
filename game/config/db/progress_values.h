#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/config/db/save_transaction.h"
#include "game/config/db/sqlite_connection.h"
#include "game/config/reflection/reflection.h"
#include "game/state/prefs/kv_storage.h"

namespace Db {

// One progress entry of the key-value interface, as a row of the table "ProgressValue".
struct ProgressValue {
    std::string Id;  // the key
    std::int32_t Kind = 0;
    std::string Value;  // the value in its text form
};
MF_RECORD(ProgressValue, MF_FIELD(Id, PrimaryKey), MF_FIELD(Kind), MF_FIELD(Value));

// The progress entries of KVStorage (ProgressKeys) kept in the game's database, so that a recruit's count
// commits with its coins and its soldier. The rows are read once when attached; every change writes its
// row, inside the action that makes it, before memory changes.
class ProgressValues : public KVStorage::ProgressTable, public SaveTransaction::Participant {
public:
    // Creates the table when missing and reads it; throws when it cannot be read.
    explicit ProgressValues(std::shared_ptr<SQLiteConnection> connection);

    const KVValue* Find(const std::string& key) const override;
    void Store(const std::string& key, const KVValue& value) override;
    void Erase(const std::string& key) override;

    std::function<void()> Capture() override;

    // The text form of a value and back; nothing for a row that does not read as its kind.
    static ProgressValue ToRow(const std::string& key, const KVValue& value);
    static std::optional<KVValue> FromRow(const ProgressValue& row);

private:
    std::shared_ptr<SQLiteConnection> connection_;
    std::map<std::string, KVValue> values_;
};

}  // namespace Db
