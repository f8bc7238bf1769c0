/*
 * Keeps typed key-value progress in memory, backed by a table that stores each value as text plus
 * a kind number. The constructor loads the table into the map; from then on Find reads only the
 * map, while Store and Erase change the table first and the map second, so a database exception
 * leaves the map as it was.
 */
#include "game/config/db/progress_values.h"

#include <charconv>
#include <system_error>

#include "engine/core/log.h"

namespace Db {
namespace {
// These numbers are stored in the rows and follow the order of KVValue's alternatives, since ToRow
// adds the variant's index to KindBool: a float has index 2 and gets kind 3. Reordering either
// side would make existing rows read as the wrong kind.
enum RowKind : std::int32_t { KindBool = 1, KindInt = 2, KindFloat = 3, KindString = 4 };

template <class T>
std::optional<T> Number(const std::string& text) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "12" reads as 12, but "12x" and an empty text give nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}
}  // namespace

ProgressValues::ProgressValues(std::shared_ptr<SQLiteConnection> connection) : connection_(std::move(connection)) {
    connection_->CreateTable<ProgressValue>();
    for (const ProgressValue& row : connection_->Table<ProgressValue>()) {
        if (std::optional<KVValue> value = FromRow(row))
            values_[row.Id] = std::move(*value);
        else
            engine::Log::Warning("the stored progress value " + row.Id + " does not read as its kind; ignored");
    }
}

ProgressValue ProgressValues::ToRow(const std::string& key, const KVValue& value) {
    ProgressValue row;
    row.Id = key;
    row.Kind = static_cast<std::int32_t>(KindBool + value.index());
    if (const bool* b = std::get_if<bool>(&value)) {
        row.Value = *b ? "1" : "0";
    } else if (const int* i = std::get_if<int>(&value)) {
        row.Value = std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);  // the shortest text that reads back exactly
        row.Value.assign(buf, end);
    } else {
        row.Value = std::get<std::string>(value);
    }
    return row;
}

std::optional<KVValue> ProgressValues::FromRow(const ProgressValue& row) {
    switch (row.Kind) {
        case KindBool:
            if (row.Value == "1" || row.Value == "0") return KVValue(row.Value == "1");
            return std::nullopt;
        case KindInt:
            if (auto v = Number<int>(row.Value)) return KVValue(*v);
            return std::nullopt;
        case KindFloat:
            if (auto v = Number<float>(row.Value)) return KVValue(*v);
            return std::nullopt;
        case KindString:
            return KVValue(row.Value);
        default:
            return std::nullopt;
    }
}

const KVValue* ProgressValues::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void ProgressValues::Store(const std::string& key, const KVValue& value) {
    ProgressValue row = ToRow(key, value);
    // Update returns the number of rows changed; 0 means the key is new and needs an insert.
    if (connection_->Update(row) == 0) connection_->Insert(row);
    values_[key] = value;
}

void ProgressValues::Erase(const std::string& key) {
    ProgressValue row;
    row.Id = key;
    connection_->Delete(row);
    values_.erase(key);
}

std::function<void()> ProgressValues::Capture() {
    // The returned function holds a full copy of the map and puts back only that, not the table's
    // rows. It also holds this object's address, so it must not be called after the object is
    // gone.
    return [this, before = values_] { values_ = before; };
}

}  // namespace Db
