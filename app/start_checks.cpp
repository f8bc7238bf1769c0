#include "app/start_checks.h"

#include <system_error>
#include <vector>

namespace {
namespace fs = std::filesystem;

// What the loaders read at every start: the configuration tables the database is built from, and the
// folders of levels, maps, unit families and language tables, each read as JSON files.
constexpr const char* kTables[] = {"CSV/Imports/Soldier.csv", "CSV/Imports/Enemy.csv"};
constexpr const char* kJsonFolders[] = {"Levels", "Maps", "Units", "Languages"};

bool HoldsJson(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) return true;
    return false;
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string ResourcesProblem(const fs::path& root) {
    std::error_code ec;
    const fs::file_status status = fs::status(root, ec);
    if (!fs::exists(status))
        return "the resources folder " + Quoted(root) + " does not exist (name it with --resources DIR)";
    if (!fs::is_directory(status)) return "the resources folder " + Quoted(root) + " is not a folder";

    std::vector<std::string> missing;
    for (const char* table : kTables)
        if (!fs::is_regular_file(root / table, ec)) missing.push_back(table);
    for (const char* folder : kJsonFolders)
        if (!HoldsJson(root / folder)) missing.push_back(std::string(folder) + "/*.json");
    if (missing.empty()) return {};
    std::string list;
    for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
    return "the resources folder " + Quoted(root) + " is incomplete: it has no " + list;
}

std::string DataFolderProblem(const fs::path& folder) {
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        return "the data folder " + Quoted(folder) + " is a file, not a folder";
    fs::create_directories(folder, ec);
    if (ec) return "the data folder " + Quoted(folder) + " cannot be made: " + ec.message();
    return {};
}
}  // namespace

std::string StartProblem(const fs::path& resources, const fs::path& dataFolder) {
    // The resources first: checking them leaves nothing behind, while the data folder is made.
    if (std::string problem = ResourcesProblem(resources); !problem.empty()) return problem;
    return DataFolderProblem(dataFolder);
}
