#include "game/content/kind_tables.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "game/economy/idle/idle_controller.h"
#include "game/economy/recruit/recruit_calculator.h"

namespace Content {
namespace {

constexpr double kMaxId = std::numeric_limits<std::int32_t>::max();
// Hit points and attack stay below a million so that the battle's scaling by level (up to 30 for an enemy,
// 55 for the player) still fits the 32-bit integers the battle counts in.
constexpr double kMaxStat = 1e6;

const std::vector<FieldRange>& SoldierRanges() {
    static const std::vector<FieldRange> ranges = {
        {"Id", 1, kMaxId},          {"Hp", 0, kMaxStat, true},  {"Atk", 0, kMaxStat},
        {"Def", 0, kMaxStat},       {"AtkSpeed", 0, 100, true},  // attacks per second: at 0 the soldier never
                                                                 // attacks
        {"AtkRange", 0, 100, true}, {"MoveSpeed", 0, 1000},     {"DamageRange", 0, 100},
        {"AscensionLv", 1, 100},
    };
    return ranges;
}

const std::vector<FieldRange>& EnemyRanges() {
    static const std::vector<FieldRange> ranges = {
        {"Id", 1, kMaxId},
        {"Hp", 0, kMaxStat, true},
        // Tenths of a unit a second: slower than that, an enemy no soldier reaches would keep a battle
        // going for hours.
        {"MoveSpeed", 1, 1000},
        {"SpawnTimeScale", 0, 100},  // steps of 0.6 s before the enemy within its wave
    };
    return ranges;
}

// Every chain of ascensions ends at a kind that cannot ascend; one that names a missing kind or comes back
// to a kind it passed would have a merge turn a stack into nothing, or loop.
void CheckAscensions(const std::string& file, const CsvHandle::CsvReadReport& report,
                     const CheckedTable<Soldier>& table, ContentErrors& errors) {
    std::map<int, const Soldier*> byId;
    for (const Soldier& s : table.rows)
        byId.emplace(s.Id, &s);
    std::set<int> reported;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const Soldier& start = table.rows[r];
        const int line = r < table.lines.size() ? table.lines[r] : 0;
        if (start.AscensionId > 0 && !byId.count(start.AscensionId)) {
            errors.push_back(CellError(
                file, report, line, "AscensionId",
                "ascends to kind " + std::to_string(start.AscensionId) + ", which the table does not have"));
            continue;
        }
        std::vector<int> chain{start.Id};
        for (const Soldier* s = &start; s->AscensionId > 0 && byId.count(s->AscensionId);) {
            s = byId.at(s->AscensionId);
            const bool cycle = std::find(chain.begin(), chain.end(), s->Id) != chain.end();
            chain.push_back(s->Id);
            if (!cycle) continue;
            // Told once, at the first kind of the cycle in the file.
            if (s->Id == start.Id && reported.insert(start.Id).second) {
                std::string path;
                for (int id : chain)
                    path += (path.empty() ? "" : " -> ") + std::to_string(id);
                errors.push_back(CellError(file, report, line, "AscensionId",
                                           "the ascensions go round in a cycle: " + path));
                for (int id : chain)
                    reported.insert(id);
            }
            break;
        }
    }
}

void CheckGuidedRecruits(const std::string& file, const CsvHandle::CsvReadReport& report,
                         const CheckedTable<Soldier>& table, ContentErrors& errors) {
    std::set<int> told;
    for (int id : Recruit::RecruitCalculator::GuideRecruitSoldiers) {
        const bool tierOne = std::any_of(table.rows.begin(), table.rows.end(),
                                         [id](const Soldier& s) { return s.Id == id && s.AscensionLv == 1; });
        if (!tierOne && told.insert(id).second)
            errors.push_back({file, report.titleLine, 0, "Id",
                              "the first recruits give kind " + std::to_string(id) +
                                  ", which must be a kind of tier 1 (AscensionLv 1)"});
    }
}

}  // namespace

CheckedTable<Soldier> CheckSoldierTable(const std::string& file, const std::string& text,
                                        ContentErrors& errors) {
    CsvHandle::CsvReadReport report;
    CheckedTable<Soldier> table = ReadCheckedTable<Soldier>(file, text, SoldierRanges(), errors, report);
    if (report.titleLine == 0) return table;
    CheckAscensions(file, report, table, errors);
    CheckGuidedRecruits(file, report, table, errors);
    return table;
}

CheckedTable<Enemy> CheckEnemyTable(const std::string& file, const std::string& text, ContentErrors& errors) {
    CsvHandle::CsvReadReport report;
    CheckedTable<Enemy> table = ReadCheckedTable<Enemy>(file, text, EnemyRanges(), errors, report);
    if (report.titleLine == 0) return table;
    constexpr int basic = IdleController::BasicEnemyId;
    if (std::none_of(table.rows.begin(), table.rows.end(), [](const Enemy& e) { return e.Id == basic; }))
        errors.push_back(
            {file, report.titleLine, 0, "Id",
             "the idle battle sends kind " + std::to_string(basic) + ", which the table does not have"});
    return table;
}

}  // namespace Content
