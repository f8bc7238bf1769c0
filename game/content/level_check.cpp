/*
 * Checks one level layout against the maps and enemy kinds gathered beforehand. CheckLevel first
 * reads the text into a LevelData, and a text that does not read ends there with one error.
 * Otherwise a LevelChecker walks the spawn lists, their waves and the enemies of each wave,
 * building the JSON path of the value as it goes down. Error looks that path up in the text to
 * give the line and column.
 */
#include "game/content/level_check.h"

#include "game/config/db/json_object_serializer.h"
#include "game/config/records/level_data.h"
#include "game/content/json_field_error.h"

namespace Content {
namespace {

std::string Index(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

std::string RoadsText(std::size_t roads) {
    return roads == 1 ? std::string("one road") : "roads 1 to " + std::to_string(roads);
}

class LevelChecker {
public:
    LevelChecker(const std::string& file, const std::string& text, const LevelContext& context,
                 ContentErrors& errors)
        : file_(file), text_(text), context_(context), errors_(errors) {}

    void Check(const LevelData& level) {
        // Without a road count the range test below is skipped, but two lists for one road are
        // still found.
        const std::optional<std::size_t> roads = Roads(level.BattlefieldId);
        if (level.Spawnings.empty())
            Error("Spawnings",
                  "the level has no spawn lists: no enemy would come and the battle would never end");
        // The path of the first spawn list seen for each road; emplace keeps the first, so a third
        // list for road 2 is also told against the first one.
        std::map<int, std::string> listOfRoad;
        for (std::size_t s = 0; s < level.Spawnings.size(); ++s) {
            const Spawning& spawning = level.Spawnings[s];
            const std::string at = Index("Spawnings", s);
            // Roads count from 1: on a map with 3 roads, positions 1 to 3 pass, 0 and 4 do not.
            // The test for less than 1 comes first so that a negative position is never cast to an
            // unsigned number. A position out of range is not recorded as taken.
            if (roads && (spawning.Position < 1 || static_cast<std::size_t>(spawning.Position) > *roads))
                Error(at + ".Position", "there is no road " + std::to_string(spawning.Position) + ": map " +
                                            std::to_string(level.BattlefieldId) + " has " + RoadsText(*roads) +
                                            ", so its enemies would never come");
            else if (auto [first, fresh] = listOfRoad.emplace(spawning.Position, at); !fresh)
                Error(at + ".Position", "road " + std::to_string(spawning.Position) +
                                            " already has the spawn list " + first->second +
                                            "; only that one would be used");
            CheckWaves(spawning, at);
        }
        // The total is over all roads and waves, so it is only known once every list has been
        // walked.
        if (enemies_ > LevelLimits::MaxEnemies)
            Error("Spawnings", std::to_string(enemies_) + " enemies; a level has at most " +
                                   std::to_string(LevelLimits::MaxEnemies));
    }

private:
    std::optional<std::size_t> Roads(int map) {
        if (auto it = context_.roadsOfMap.find(map); it != context_.roadsOfMap.end()) return it->second;
        // An unreadable map has its own error already, so only a map that is in neither collection
        // is told as missing.
        if (!context_.unreadableMaps.count(map))
            Error("BattlefieldId", "there is no map Maps/map_" + std::to_string(map) + ".json");
        return std::nullopt;
    }

    void CheckWaves(const Spawning& spawning, const std::string& at) {
        if (spawning.Waves.empty()) Error(at + ".Waves", "no waves: this road would send no enemy");
        for (std::size_t w = 0; w < spawning.Waves.size(); ++w) {
            const EnemyWave& wave = spawning.Waves[w];
            const std::string waveAt = Index(at + ".Waves", w);
            if (wave.Interval < 0 || wave.Interval > LevelLimits::MaxIntervalSteps)
                Error(waveAt + ".Interval", std::to_string(wave.Interval) +
                                                " steps of 0.6 s: a wave waits 0 to " +
                                                std::to_string(LevelLimits::MaxIntervalSteps) + " steps");
            if (wave.Enemies.empty()) Error(waveAt + ".Enemies", "a wave with no enemies");
            for (std::size_t e = 0; e < wave.Enemies.size(); ++e)
                CheckEnemy(wave.Enemies[e], Index(waveAt + ".Enemies", e));
            // Enemies count towards the level's total even when their own values are wrong.
            enemies_ += wave.Enemies.size();
        }
    }

    void CheckEnemy(const EnemyInfo& enemy, const std::string& at) {
        // An unset enemyIds means there is no table to compare with; a set that is present but
        // empty would reject every id.
        if (context_.enemyIds && !context_.enemyIds->count(enemy.EnemyId))
            Error(at + ".EnemyId",
                  "there is no enemy kind " + std::to_string(enemy.EnemyId) + " in CSV/Imports/Enemy.csv");
        if (enemy.Lv < 1 || enemy.Lv > LevelLimits::MaxEnemyLevel)
            Error(at + ".Lv", "level " + std::to_string(enemy.Lv) + ": an enemy's level is 1 to " +
                                  std::to_string(LevelLimits::MaxEnemyLevel));
    }

    // Counts each call but adds only the first 20 errors of this checker; the 21st and later are
    // dropped without a note. Errors that CheckLevel adds itself do not count here.
    void Error(const std::string& field, std::string message) {
        // A file that goes wrong everywhere (a list of thousands of unknown kinds) is told in part: finding
        // each line costs a pass over the text.
        if (++told_ > kMostErrorsPerFile) return;
        errors_.push_back(FieldError(file_, text_, field, std::move(message)));
    }

    static constexpr int kMostErrorsPerFile = 20;

    // References, not copies: the checker must not outlive the arguments it was made from.
    // CheckLevel uses it within a single statement.
    const std::string& file_;
    const std::string& text_;
    const LevelContext& context_;
    ContentErrors& errors_;
    std::size_t enemies_ = 0;
    int told_ = 0;
};

}  // namespace

void CheckLevel(const std::string& file, const std::string& text, const LevelContext& context,
                ContentErrors& errors) {
    LevelData level;
    try {
        // The reader has three outcomes: true for a level that was read, false for an empty text,
        // and an exception for one that does not fit. Only the first goes on to the checker, so a
        // half-filled level is never checked.
        if (!JsonObjectSerializer::ReadText(Reflect::Describe<LevelData>(), &level, text, {})) {
            errors.push_back({file, 0, 0, "", "the file is empty"});
            return;
        }
    } catch (const JsonException& e) {
        errors.push_back(ReaderError(file, text, e));
        return;
    }
    LevelChecker(file, text, context, errors).Check(level);
}

}  // namespace Content
