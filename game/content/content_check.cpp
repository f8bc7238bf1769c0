/*
 * Checks the content files at start-up and turns the problems into one message.
 * CheckResourcesReport asks CheckedContent whether the current digest has already passed; if not,
 * it runs CheckResources, formats the errors with Report and stores the digest when there were
 * none. CheckResources carries on after an error, so one run gathers the problems of many files in
 * a single list. Tables and maps come before levels because they fill the LevelContext that the
 * level checks are given.
 */
#include "game/content/content_check.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/core/resources.h"
#include "game/config/progression/level_manager.h"
#include "game/content/checked_content.h"
#include "game/content/kind_tables.h"
#include "game/content/level_check.h"
#include "game/content/map_check.h"

namespace Content {
namespace {

constexpr const char* kSoldierFile = "CSV/Imports/Soldier.csv";
constexpr const char* kEnemyFile = "CSV/Imports/Enemy.csv";
// The start-up screen has room for a handful of lines; the rest are counted.
constexpr std::size_t kMostListed = 5;

std::optional<std::string> Read(const std::string& file, ContentErrors& errors, const std::string& missing) {
    std::optional<std::string> text = engine::Resources::LoadText(file);
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
        errors.push_back({file, 0, 0, "", missing});
        return std::nullopt;
    }
    return text;
}

// The map number of "map_<n>", or nothing for another name.
std::optional<int> MapNumber(const std::string& stem) {
    constexpr std::string_view prefix = "map_";
    if (stem.rfind(prefix, 0) != 0) return std::nullopt;
    int n = 0;
    const char* first = stem.data() + prefix.size();
    const char* last = stem.data() + stem.size();
    auto [end, ec] = std::from_chars(first, last, n);
    // The whole rest of the name must be a number: "map_12" gives 12, while "map_" and "map_3b"
    // give nothing.
    if (ec != std::errc{} || end != last || first == last) return std::nullopt;
    return n;
}

// The names of the battlefield maps ("map_1", ...), in order; empty when the folder is missing or empty.
std::vector<std::string> MapStems() {
    std::vector<std::string> stems;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::root() / "Maps", ec))
        if (entry.path().extension() == ".json") stems.push_back(entry.path().stem().string());
    if (ec) stems.clear();
    // Directory order is unspecified, and the digest depends on the order of the files, so
    // unsorted names could change it without any change in content. The order is by character:
    // "map_10" comes before "map_2".
    std::sort(stems.begin(), stems.end());
    return stems;
}

std::string LevelFile(int level) {
    return "Levels/" + std::to_string(level) + ".json";
}

void CheckMaps(LevelContext& context, ContentErrors& errors) {
    const std::vector<std::string> stems = MapStems();
    if (stems.empty()) errors.push_back({"Maps", 0, 0, "", "the folder of battlefield maps is missing or empty"});
    for (const std::string& stem : stems) {
        const std::string file = "Maps/" + stem + ".json";
        const std::optional<std::string> text = Read(file, errors, "the map file is empty or cannot be read");
        const std::optional<std::size_t> roads = text ? CheckMap(file, *text, errors) : std::nullopt;
        // A map with another kind of name is still checked, but leaves no entry in the context. A
        // numbered one lands either in roadsOfMap or in unreadableMaps.
        if (const std::optional<int> number = MapNumber(stem)) {
            if (roads)
                context.roadsOfMap[*number] = *roads;
            else
                context.unreadableMaps.insert(*number);
        }
    }
}

}  // namespace

ContentErrors CheckResources() {
    ContentErrors errors;
    if (auto text = Read(kSoldierFile, errors, "the soldier table is missing or empty"))
        CheckSoldierTable(kSoldierFile, *text, errors);

    LevelContext context;
    if (auto text = Read(kEnemyFile, errors, "the enemy table is missing or empty")) {
        std::set<int> ids;
        // The range holds on to the whole returned table, not just its rows, until the loop ends.
        for (const Enemy& e : CheckEnemyTable(kEnemyFile, *text, errors).rows)
            ids.insert(e.Id);
        // Set only when the table had text; otherwise enemyIds stays as LevelContext starts it.
        context.enemyIds = std::move(ids);
    }
    CheckMaps(context, errors);
    for (int level = 1; level <= LevelManager::MaxLevel; ++level) {
        const std::string file = LevelFile(level);
        if (auto text =
                Read(file, errors, "missing or empty: the campaign reaches level " + std::to_string(level)))
            CheckLevel(file, *text, context, errors);
    }
    return errors;
}

std::string Report(const ContentErrors& errors) {
    if (errors.empty()) return {};
    std::string text = "The game's content files have " + std::to_string(errors.size()) +
                       (errors.size() == 1 ? " error" : " errors") + " (in " +
                       std::filesystem::absolute(engine::Resources::root()).lexically_normal().string() +
                       "):";
    for (std::size_t i = 0; i < errors.size() && i < kMostListed; ++i)
        text += "\n" + errors[i].ToString();
    // With 7 errors the heading says 7, five are listed and this line adds "and 2 more".
    if (errors.size() > kMostListed) text += "\nand " + std::to_string(errors.size() - kMostListed) + " more";
    return text;
}

// Must name every file CheckResources reads: a change to one left out would not alter the digest,
// and the check would be skipped.
std::vector<std::string> CheckedFiles() {
    std::vector<std::string> files = {kSoldierFile, kEnemyFile};
    for (const std::string& stem : MapStems()) files.push_back("Maps/" + stem + ".json");
    for (int level = 1; level <= LevelManager::MaxLevel; ++level) files.push_back(LevelFile(level));
    return files;
}

std::string CheckResourcesReport() {
    // Taken before the check, so a file edited while the check runs no longer fits the stored
    // digest at the next start.
    const std::optional<std::string> digest = CheckedContent::Digest();
    if (digest && CheckedContent::Matches(*digest)) return {};
    std::string report = Report(CheckResources());
    // Content with errors is never remembered, so it is checked and reported again at each start
    // until it changes.
    if (report.empty() && digest) CheckedContent::Remember(*digest);
    return report;
}

}  // namespace Content
