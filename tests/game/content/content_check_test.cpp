/*
 * Verifies that the content checks find bad values and say exactly where they are. Most cases take
 * a small valid text, damage it in one place, run the checker for that kind of file and look for
 * an error with the expected place and wording. The good texts are tested on their own as well,
 * since the damaged cases mean little unless the undamaged text passes. The last tests run the
 * complete check over a resource folder, first the game's own and then a copy with files removed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/content/content_check.h"
#include "game/content/kind_tables.h"
#include "game/content/level_check.h"
#include "game/content/map_check.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/resource_root.h"
#include "tests/support/temp_dir.h"

namespace {

using Content::ContentError;
using Content::ContentErrors;

// Small good files, one per kind of content; each case below damages one of them in one place.
const std::string kSoldiers =
    "# Soldier kinds for the check's cases.\n"
    "Id,Name,Hp,Atk,Def,AtkSpeed,AtkRange,MoveSpeed,DamageRange,AttackPattern,AttackType,AscensionId,"
    "AscensionLv\n"
    "1,Swordsman,120,10,2,1.0,1.4,20,0,Melee,Single,2,1\n"
    "2,Knight,300,45,5,1.0,1.5,20,0,Melee,Single,0,2\n"
    "21,Archer,80,8,1,0.9,3.2,20,0,Ranged,Single,0,1";

const std::string kEnemies =
    "Id,Name,Hp,MoveSpeed,SpawnTimeScale,MoveType,SoldierType\n"
    "1,Grunt,30,8,1,Land,Soldier\n"
    "20,OgreChief,400,4,4,Land,Boss\n";

const std::string kMap = R"({
  "cameraFieldOfView": 45,
  "ground": {"center": [0, 0], "size": [10, 10]},
  "board": [{"group": "A", "cells": [[0, 0], [1, 0]]}],
  "roads": [
    {"gate": [0, 9], "nodes": [[0, 8]]},
    {"gate": [2, 9], "nodes": [[2, 8], [2, 1]]}
  ],
  "scenery": [{"piece": "Tree", "at": [3, 3], "scale": 1.5}]
})";

// This level fits the other fixtures: it uses enemy kinds 1 and 20 and one spawn list for each of
// map 2's roads. The second wave's interval of 10 and level of 3 differ from the other values so
// that a case can target that wave by its text.
const std::string kLevel = R"({
  "BattlefieldId": 2,
  "Spawnings": [
    {"Position": 1, "Waves": [{"Interval": 3, "Enemies": [{"EnemyId": 1, "Lv": 1}, {"EnemyId": 20, "Lv": 2}]}]},
    {"Position": 2, "Waves": [
      {"Interval": 3, "Enemies": [{"EnemyId": 1, "Lv": 1}]},
      {"Interval": 10, "Enemies": [{"EnemyId": 1, "Lv": 3}]}
    ]}
  ]
})";

// Selects the good text, the file name and the checker that belong together; a new value needs a
// branch in each of the three functions below.
enum class File { Soldiers, Enemies, Map, Level };

// The name is handed to the checker and must come back unchanged in each matching error, so both
// sides take it from here.
const char* NameOf(File file) {
    switch (file) {
        case File::Soldiers:
            return "CSV/Imports/Soldier.csv";
        case File::Enemies:
            return "CSV/Imports/Enemy.csv";
        case File::Map:
            return "Maps/map_2.json";
        case File::Level:
            return "Levels/4.json";
    }
    return "";
}

const std::string& GoodText(File file) {
    switch (file) {
        case File::Soldiers:
            return kSoldiers;
        case File::Enemies:
            return kEnemies;
        case File::Map:
            return kMap;
        case File::Level:
            return kLevel;
    }
    // The switch covers all four values; this return only gives the function a valid reference on
    // every path.
    return kLevel;
}

// Runs the one checker that fits the file. Checkers append to the list instead of stopping at the
// first problem, so the result can hold several errors.
ContentErrors Check(File file, const std::string& text) {
    ContentErrors errors;
    switch (file) {
        case File::Soldiers:
            Content::CheckSoldierTable(NameOf(file), text, errors);
            break;
        case File::Enemies:
            Content::CheckEnemyTable(NameOf(file), text, errors);
            break;
        case File::Map:
            Content::CheckMap(NameOf(file), text, errors);
            break;
        case File::Level: {
            // A level refers to enemies and maps that live in other files, so the test supplies
            // them: the two enemy kinds of the fixture, and maps 1 and 2 with one and two roads.
            // Map 7 is therefore unknown, and road 3 does not exist on map 2.
            Content::LevelContext context;
            context.enemyIds = std::set<int>{1, 20};
            context.roadsOfMap = {{1, 1}, {2, 2}};
            Content::CheckLevel(NameOf(file), text, context, errors);
            break;
        }
    }
    return errors;
}

// Formats the errors for a failure message, one per line, and says "(none)" so that an empty list
// is visible.
std::string Listed(const ContentErrors& errors) {
    std::string text;
    for (const ContentError& e : errors)
        text += "\n  " + e.ToString();
    return text.empty() ? "\n  (none)" : text;
}

// Changes only the first occurrence, so a case's search text must be specific enough to hit the
// intended line. The text is a copy, which leaves the shared fixture untouched. If nothing
// matches, the test is marked as failed and the unchanged text goes on to the checker.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the case does not fit its fixture: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Establishes the baseline: an error seen in a damaged text then comes from the damage and not
// from the fixture.
TEST(ContentCheckTest, TheGoodFixturesPass) {
    for (File file : {File::Soldiers, File::Enemies, File::Map, File::Level}) {
        SCOPED_TRACE(NameOf(file));
        const ContentErrors errors = Check(file, GoodText(file));
        EXPECT_TRUE(errors.empty()) << Listed(errors);
    }
}

// One row per kind of bad value: the file, the line, and the column (tables) or the field (JSON) of the
// error the check must give, and words of its reason.
TEST(ContentCheckTest, EveryKindOfBadValueIsNamedWithItsFileLineAndColumnOrField) {
    // Lines and table columns count from 1. Problems of the table as a whole point at the title
    // line with column 0, and JSON that cannot be parsed has an empty field path.
    struct Case {
        File file;
        std::string from, to;  // the damage; an empty `from` replaces the whole file
        int line;
        int column;         // tables: the cell; 0 for the title line as a whole. JSON: not checked
        std::string field;  // the column's title, or the JSON field's path
        std::string words;
    };
    std::string manyEnemies = R"({"BattlefieldId": 1, "Spawnings": [{"Position": 1, "Waves": [{"Enemies": [)";
    // Adds 1001 enemies, with a comma before each one except the first to keep the JSON valid.
    for (int i = 0; i < 1001; ++i)
        manyEnemies += std::string(i ? "," : "") + R"({"EnemyId": 1, "Lv": 1})";
    manyEnemies += "]}]}]}";

    const Case cases[] = {
        // Cells that do not convert are refused, not read as 0.
        {File::Soldiers, "1,Swordsman,120,", "1,Swordsman,12O,", 3, 3, "Hp", "\"12O\" is not a valid Single"},
        {File::Soldiers, "120,10,", "120,1e39,", 3, 4, "Atk", "\"1e39\" is out of the range of Single"},
        {File::Soldiers, "Single,0,2\n", "Single,0,99999999999\n", 4, 13, "AscensionLv",
         "out of the range of Int32"},
        // Not finite.
        {File::Soldiers, "1,Swordsman,120,", "1,Swordsman,nan,", 3, 3, "Hp", "NaN is not a finite number"},
        {File::Soldiers, "1.4,20", "inf,20", 3, 7, "AtkRange", "inf is not a finite number"},
        // Negative stats, zero attack speed, too slow an enemy.
        {File::Soldiers, "300,45,5,", "300,45,-5,", 4, 5, "Def", "-5 is out of range: it must be at least 0"},
        {File::Soldiers, "120,10,2,1.0,", "120,10,2,0,", 3, 6, "AtkSpeed",
         "0 is out of range: it must be above 0"},
        {File::Enemies, "30,8,", "30,0,", 2, 4, "MoveSpeed", "0 is out of range: it must be at least 1"},
        {File::Enemies, "400,4,4", "400,4,-1", 3, 5, "SpawnTimeScale", "-1 is out of range"},
        {File::Enemies, "20,OgreChief,400,", "20,OgreChief,0,", 3, 3, "Hp", "must be above 0"},
        // Ascensions to a missing kind or in a cycle.
        {File::Soldiers, "Single,2,1", "Single,7,1", 3, 12, "AscensionId",
         "ascends to kind 7, which the table does not have"},
        {File::Soldiers, "Melee,Single,0,2", "Melee,Single,1,2", 3, 12, "AscensionId", "cycle: 1 -> 2 -> 1"},
        // Enumerations: unknown names, and numbers that name no value.
        {File::Soldiers, "0,Melee", "0,Meele", 3, 10, "AttackPattern",
         "\"Meele\" names no value of AttackPattern"},
        {File::Soldiers, "Ranged,Single", "Ranged,5", 5, 11, "AttackType",
         "5 is not a value of AttackType (Single, Aoe)"},
        {File::Enemies, ",Land,Boss", ",Lava,Boss", 3, 6, "MoveType", "names no value of MoveType"},
        // Short rows and titles that do not match the record.
        {File::Soldiers, "0,Melee,Single,0,2", "0,Melee,Single", 4, 12, "AscensionId",
         "11 cells for 13 titles"},
        {File::Enemies, ",Land,Boss", "", 3, 6, "MoveType", "5 cells for 7 titles"},
        {File::Soldiers, "AtkSpeed,", "AtkSped,", 2, 6, "AtkSped", "names no field of Soldier"},
        {File::Enemies, ",SoldierType\n", "\n", 1, 0, "SoldierType", "the title line has no column for it"},
        // Kinds the game needs, and kinds told twice.
        {File::Soldiers, "21,Archer", "2,Archer", 5, 1, "Id", "Id 2 is used again (first on line 4)"},
        {File::Soldiers, "Ranged,Single,0,1", "Ranged,Single,0,2", 2, 0, "Id",
         "the first recruits give kind 21"},
        {File::Enemies, "1,Grunt", "3,Grunt", 1, 0, "Id", "the idle battle sends kind 1"},

        // Levels: enemies, spawn positions, waves and numbers that would give a battle that never ends.
        {File::Level, "\"EnemyId\": 20", "\"EnemyId\": 99", 4, 0, "Spawnings[0].Waves[0].Enemies[1].EnemyId",
         "there is no enemy kind 99"},
        {File::Level, "\"Position\": 2", "\"Position\": 3", 5, 0, "Spawnings[1].Position",
         "there is no road 3: map 2 has roads 1 to 2"},
        {File::Level, "\"Position\": 2", "\"Position\": 1", 5, 0, "Spawnings[1].Position",
         "road 1 already has the spawn list Spawnings[0]"},
        {File::Level,
         R"("Waves": [{"Interval": 3, "Enemies": [{"EnemyId": 1, "Lv": 1}, {"EnemyId": 20, "Lv": 2}]}])",
         R"("Waves": [])", 4, 0, "Spawnings[0].Waves", "no waves"},
        {File::Level, "", R"({"BattlefieldId": 2, "Spawnings": []})", 1, 0, "Spawnings",
         "the level has no spawn lists"},
        {File::Level, R"([{"EnemyId": 1, "Lv": 3}])", "[]", 7, 0, "Spawnings[1].Waves[1].Enemies",
         "a wave with no enemies"},
        {File::Level, "\"Interval\": 10", "\"Interval\": 100000", 7, 0, "Spawnings[1].Waves[1].Interval",
         "100000 steps of 0.6 s"},
        {File::Level, "\"Lv\": 3", "\"Lv\": 0", 7, 0, "Spawnings[1].Waves[1].Enemies[0].Lv", "level 0"},
        {File::Level, "", manyEnemies, 1, 0, "Spawnings", "1001 enemies"},
        {File::Level, "\"BattlefieldId\": 2", "\"BattlefieldId\": 7", 2, 0, "BattlefieldId",
         "there is no map Maps/map_7.json"},
        // Every JSON number is checked before it becomes an integer or a float.
        {File::Level, "\"BattlefieldId\": 2", "\"BattlefieldId\": 3e29", 2, 0, "BattlefieldId",
         "3e+29 does not fit Int32"},
        {File::Level, "\"EnemyId\": 20", "\"EnemyId\": 2.5", 4, 0, "Spawnings[0].Waves[0].Enemies[1].EnemyId",
         "expected an integer"},
        {File::Level, "\"Interval\": 10", "\"Interval\": 10, \"IntervalTime\": 1e39", 7, 0,
         "Spawnings[1].Waves[1].IntervalTime", "1e+39 does not fit Single"},
        {File::Level, "  ]\n}", "  \n}", 10, 0, "", "not valid JSON"},
        {File::Level, "\"Interval\": 10", "\"Interval\": 1e400", 1, 0, "", "number overflow parsing '1e400'"},

        // Maps: values that would crash or never finish building.
        {File::Map, "[2, 1]", "[2, 1e9]", 7, 0, "roads[1].nodes[1][1]", "out of range"},
        {File::Map, "[2, 1]", "[2, 1000]", 7, 0, "roads[1].nodes[1][1]", "lies beyond 100 units"},
        {File::Map, "\"size\": [10, 10]", "\"size\": [10000, 10]", 3, 0, "ground",
         "more than 64 tiles a side"},
        {File::Map, "\"nodes\": [[0, 8]]", "\"nodes\": []", 6, 0, "roads[0].nodes", "at least one node"},
        {File::Map, "45,", "1e39,", 2, 0, "cameraFieldOfView", "out of range"},
        {File::Map, "\"scale\": 1.5", "\"scale\": 0", 9, 0, "scenery[0].scale", "must be above 0"},
        {File::Map, "[[0, 0], [1, 0]]", "[[0, 0], [1]]", 4, 0, "board[0].cells[1]", "expected [x, z]"},
        {File::Map, "\"ground\": {", "\"ground\" {", 3, 0, "", "not valid JSON"},
        {File::Map, "45,", "1e400,", 1, 0, "", "number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        const std::string text = c.from.empty() ? c.to : Replaced(GoodText(c.file), c.from, c.to);
        // A replaced file is cut to 60 characters in the trace, because the level with 1001
        // enemies is about 24000 characters long.
        SCOPED_TRACE(std::string(NameOf(c.file)) + ": " +
                     (c.from.empty() ? c.to.substr(0, 60) : c.from + " -> " + c.to));
        const ContentErrors errors = Check(c.file, text);
        // One matching error is enough. A single change can break several rules: turning Archer's
        // id 21 into 2 repeats one kind and also removes another.
        bool found = false;
        for (const ContentError& e : errors) {
            // Tables must name the exact cell. For JSON the column only has to be set, while the
            // line and the field path must match exactly.
            const bool place =
                e.line == c.line && e.field == c.field &&
                (c.file == File::Map || c.file == File::Level ? e.column > 0 : e.column == c.column);
            found =
                found || (e.file == NameOf(c.file) && place && e.message.find(c.words) != std::string::npos);
        }
        // On failure this shows the expected place next to the errors actually found, which
        // usually tells whether the position or the wording moved.
        EXPECT_TRUE(found) << "expected line " << c.line << ", column " << c.column << " (" << c.field
                           << "): " << c.words << "\ngot:" << Listed(errors);
    }
}

// The game's own content, and a copy of it with files taken away.
class ResourcesCheckTest : public mf::test::EngineTest {};

// Runs against the real resource folder, so a mistake in the game's data fails here. An empty list
// must also give an empty report, with no heading.
TEST_F(ResourcesCheckTest, TheShippedContentPasses) {
    const ContentErrors errors = Content::CheckResources();
    EXPECT_TRUE(errors.empty()) << Listed(errors);
    EXPECT_EQ(Content::Report(errors), "");
}

TEST_F(ResourcesCheckTest, MissingFilesAreNamedAndTheReportListsTheFirstErrors) {
    mf::test::TempDir copy;
    // The copy is taken while the resource root is still the real one, and files are removed only
    // from the copy.
    std::filesystem::copy(engine::Resources::root(), copy.path() / "resources",
                          std::filesystem::copy_options::recursive);
    const auto root = copy.path() / "resources";
    std::filesystem::remove(root / "CSV/Imports/Enemy.csv");
    // Removes eleven levels, 40 through 50 inclusive.
    for (int level = 40; level <= 50; ++level)
        std::filesystem::remove(root / ("Levels/" + std::to_string(level) + ".json"));
    // From here on the check reads the damaged copy. Declared after the temporary directory, this
    // object is destroyed before it.
    mf::test::ScopedResourceRoot scoped(root);

    const ContentErrors errors = Content::CheckResources();
    // One error for the enemy table and eleven for the levels. The exact count also shows that a
    // missing enemy table does not produce an unknown-enemy error for every reference in the
    // levels that remain. The assertion has to stop the test on a mismatch, because the lines
    // below index into the list.
    ASSERT_EQ(errors.size(), 12u) << Listed(errors);
    EXPECT_EQ(errors[0].file, "CSV/Imports/Enemy.csv");
    EXPECT_EQ(errors[0].message, "the enemy table is missing or empty");
    // Levels follow the tables in rising order, so index 1 is level 40, index 4 is level 43 and
    // index 5 is level 44.
    EXPECT_EQ(errors[1].ToString(), "Levels/40.json: missing or empty: the campaign reaches level 40");

    const std::string report = Content::Report(errors);
    // The report must begin with the total and the folder that was checked, so the comparison is
    // tied to position 0.
    EXPECT_EQ(report.rfind("The game's content files have 12 errors (in " + root.string() + "):\n", 0), 0u)
        << report;
    // Five of the twelve errors are printed in full, which leaves seven for the closing line.
    // Searching for both together proves that nothing stands between the fifth error and that
    // line.
    EXPECT_NE(report.find("\n" + errors[4].ToString() + "\nand 7 more"), std::string::npos) << report;
    EXPECT_EQ(report.find(errors[5].ToString()), std::string::npos) << "only the first five are listed";
}

}  // namespace
