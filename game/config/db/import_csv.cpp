/*
 * Rebuilds the two configuration tables from CSV text in one transaction. The per-table helper
 * reports a resource without text as false; here that becomes an exception, which abandons the
 * transaction and is caught outside it, logged and returned as false with its reason.
 */
#include "game/config/db/import_csv.h"

#include <exception>

#include "game/config/records/enemy.h"
#include "game/config/records/soldier.h"

std::optional<std::string> ImportCsv::LoadResource(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    // Blank text counts as missing, and the helper loads before it drops, so an empty resource
    // cannot replace a filled table.
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
        engine::Log::Error("No such csv file: " + path);
        return std::nullopt;
    }
    return text;
}

bool ImportCsv::ImportDataFromCsv(std::string* error) {
    engine::Log::Info("start import data <<<<<<<<<<<<<<<<<<<<<<<<<<<< ");
    std::string failure;
    try {
        DatabaseHelper::Instance()->Connection().RunInTransaction([&] {
            if (!CreateNewTableAndImportData<Soldier>("Soldier"))
                throw std::runtime_error(std::string("No such csv file: ") + TableSetter::PathImports +
                                         "/Soldier");
            // By now Soldier is already rebuilt; the throw undoes that too.
            if (!CreateNewTableAndImportData<Enemy>("Enemy"))
                throw std::runtime_error(std::string("No such csv file: ") + TableSetter::PathImports +
                                         "/Enemy");
        });
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        engine::Log::Error("import failed, the tables are unchanged: " + failure);
        if (error) *error = failure;
        return false;
    }
    engine::Log::Info("import data finish ---------------------------------");
    return true;
}
