#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/config/csv/csv_helper.h"
#include "game/config/db/database_helper.h"
#include "game/config/table/table_parser.h"

// Where the CSV tables live among the resources.
struct TableSetter {
    static constexpr const char* Path = "CSV";
    static constexpr const char* PathImports = "CSV/Imports";
};

// Fills the configuration tables from the CSV resources. An import is all or nothing: a table is dropped,
// created and filled inside one transaction, so a failure (a resource missing or empty) leaves the tables
// as they were.
class ImportCsv {
public:
    // Re-creates and fills "Soldier", then "Enemy". False (with the reason in `error`) when either fails;
    // then neither table has changed.
    static bool ImportDataFromCsv(std::string* error = nullptr);

    // Drop, create, read "CSV/Imports/<fileName>", insert every row in file order. False when the resource
    // has no rows to give.
    template <class T>
    static bool CreateNewTableAndImportData(const std::string& fileName) {
        std::optional<std::vector<T>> rows =
            LoadCsvByProperties<T>(std::string(TableSetter::PathImports) + "/" + fileName);
        if (!rows) return false;
        auto& db = *DatabaseHelper::Instance();
        db.DropTable<T>();
        db.CreateTable<T>();
        for (auto& row : *rows)
            db.InsertItem(row);
        engine::Log::Info("created :" + fileName);
        return true;
    }

    // The same without dropping and creating the table (not used by the game).
    template <class T>
    static bool AppendImportDataToTable(const std::string& fileName) {
        std::optional<std::vector<T>> rows =
            LoadCsvByProperties<T>(std::string(TableSetter::PathImports) + "/" + fileName);
        if (!rows) return false;
        for (auto& row : *rows)
            DatabaseHelper::Instance()->InsertItem(row);
        return true;
    }

    // The resource read with CsvHelper; nothing (and "No such csv file: <path>" logged) when it is missing or
    // empty.
    template <class T>
    static std::optional<std::vector<T>> LoadCsvByProperties(const std::string& path) {
        std::optional<std::string> text = LoadResource(path);
        if (!text) return std::nullopt;
        return CsvHandle::CsvHelper::ReadContent<T>(*text, '#');
    }

    // The resource read with the table parser (not used by the game).
    template <class T>
    static std::optional<std::vector<T>> LoadCsv(const std::string& path) {
        std::optional<std::string> text = LoadResource(path);
        if (!text) return std::nullopt;
        return TableConfig::TableParser::ParseText<T>(*text);
    }

    static std::optional<std::string> LoadResource(const std::string& path);
};
