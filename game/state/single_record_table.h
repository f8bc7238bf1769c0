#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/config/db/database_helper.h"
#include "game/config/db/save_transaction.h"
#include "game/core/run_local.h"

// The base of one-row tables (the player record, the idle state): the row is loaded on first use, created
// with the record's defaults when the table is empty, and the same object is handed out for the rest of
// the process. T describes itself with MF_RECORD, listing Id as its primary key.
//
// The record takes part in player actions: an action that fails puts its columns back as they were.
template <class T>
class SingleRecordTable : public Db::SaveTransaction::Participant {
public:
    virtual ~SingleRecordTable() = default;

    std::int32_t Id = 0;

    static T* Instance() {
        std::unique_ptr<T>& slot = *instance();
        if (slot) return slot.get();
        DatabaseHelper& db = *DatabaseHelper::Instance();
        db.CreateTable<T>();
        std::vector<T> rows = db.List<T>();
        std::unique_ptr<T> record =
            rows.empty() ? CreateTable() : std::make_unique<T>(std::move(rows.front()));
        slot = std::move(record);
        slot->OnInit();
        return slot.get();
    }

    // A new record with the defaults, inserted as the table's row.
    static std::unique_ptr<T> CreateTable() {
        std::unique_ptr<T> record = CreateNewObject();
        DatabaseHelper::Instance()->InsertItem(*record);
        return record;
    }
    static std::unique_ptr<T> CreateNewObject() {
        auto record = std::make_unique<T>();
        record->Id = 1;
        return record;
    }

    // Called once, after the record was loaded or created.
    virtual void OnInit() = 0;

    std::function<void()> Capture() override {
        const Reflect::RecordDesc& desc = Reflect::Describe<T>();
        std::vector<Reflect::Value> columns;
        for (const auto& f : desc.fields)
            if (f.IsColumn()) columns.push_back(f.type->get(f.cptr(Self())));
        return [this, columns = std::move(columns)] {
            std::size_t i = 0;
            for (const auto& f : Reflect::Describe<T>().fields)
                if (f.IsColumn()) f.type->set(f.ptr(Self()), columns[i++]);
        };
    }
    // Loaded or created inside an action that failed: forgotten, so that the next use reads the table.
    void Discard() override {
        std::unique_ptr<T>& slot = *instance();
        if (slot.get() == Self()) slot.reset();
    }

protected:
    SingleRecordTable() = default;
    SingleRecordTable(SingleRecordTable&&) = default;
    SingleRecordTable& operator=(SingleRecordTable&&) = default;

private:
    T* Self() { return static_cast<T*>(this); }
    static Core::RunLocal<std::unique_ptr<T>>& instance() {
        static Core::RunLocal<std::unique_ptr<T>> stored;
        return stored;
    }
};
