#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/config/csv/csv_helper.h"
#include "game/core/run_local.h"

namespace Quist::Table {

using TableKey = std::variant<std::int64_t, std::string>;

// A record kind that can be looked up by key.
class ITable {
public:
    virtual ~ITable() = default;
    virtual TableKey Key() const = 0;
};

// A type-to-instance registry: one instance of each type, made on first request.
class Binder {
public:
    template <class T>
    static T& Get() {
        auto& slot = (*instances())[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

private:
    static Core::RunLocal<std::map<std::type_index, std::shared_ptr<void>>>& instances() {
        static Core::RunLocal<std::map<std::type_index, std::shared_ptr<void>>> map;
        return map;
    }
};

// A keyed table read from a CSV resource with CsvHelper. A key that occurs once maps to its record; a key
// that occurs several times maps to all its records, in file order.
template <class T>
class Table {
public:
    // The resource "CSV/<record name>".
    Table() { LoadTable("CSV/" + Reflect::Describe<T>().name); }
    explicit Table(const std::string& path) { LoadTable(path); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    static Table& Ins() { return Binder::Get<Table>(); }

    std::vector<T> Data;

    void LoadTable(const std::string& path) {
        Data.clear();
        key2T.clear();
        key2TList.clear();
        order.clear();
        std::optional<std::string> text = engine::Resources::LoadText(path);
        if (!text) {
            engine::Log::Error("No such table: " + path);
            return;
        }
        Data = CsvHandle::CsvHelper::ReadContent<T>(*text, '#');
        for (std::size_t i = 0; i < Data.size(); ++i) {
            TableKey k = Data[i].Key();
            if (auto list = key2TList.find(k); list != key2TList.end()) {
                list->second.push_back(i);
            } else if (auto single = key2T.find(k); single == key2T.end()) {
                key2T.emplace(k, i);
                order.push_back(k);
            } else {
                key2TList[k] = {single->second, i};
                key2T.erase(single);
            }
        }
    }

    // The record of a key that occurs once; null otherwise.
    const T* GetModel(const TableKey& k) const {
        auto it = key2T.find(k);
        return it == key2T.end() ? nullptr : &Data[it->second];
    }
    // The records of a key that occurs several times; nothing otherwise.
    std::optional<std::vector<const T*>> GetAllModel(const TableKey& k) const {
        auto it = key2TList.find(k);
        if (it == key2TList.end()) return std::nullopt;
        std::vector<const T*> out;
        for (std::size_t i : it->second)
            out.push_back(&Data[i]);
        return out;
    }
    // The single-key records, then the records of every repeated key (keys in order of first appearance).
    std::vector<const T*> GetAllModel() const {
        std::vector<const T*> out;
        for (const auto& k : order)
            if (auto it = key2T.find(k); it != key2T.end()) out.push_back(&Data[it->second]);
        for (const auto& k : order)
            if (auto it = key2TList.find(k); it != key2TList.end())
                for (std::size_t i : it->second)
                    out.push_back(&Data[i]);
        return out;
    }

private:
    std::map<TableKey, std::size_t> key2T;
    std::map<TableKey, std::vector<std::size_t>> key2TList;
    std::vector<TableKey> order;  // keys in order of first appearance
};

}  // namespace Quist::Table
