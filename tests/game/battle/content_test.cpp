/*
 * Checks that the game's content fits the code that uses it: the kinds in the tables have unit
 * templates with the clips and parts a battle needs, the sprites are found, and the maps suit the
 * levels played on them. These tests load the resources through the battle fixture, so a change to
 * the data alone can make them fail. The last test works without the fixture: it feeds small JSON
 * texts with something wrong in them to the parsers and reads the place named in the error.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/screen.h"
#include "game/battle/battle_templates.h"
#include "game/battle/bullet_generator.h"
#include "game/battle/effect_cache_asset.h"
#include "game/battle/enemy_generator.h"
#include "game/battle/main_animator.h"
#include "game/battle/soldier_status_bar.h"
#include "game/battle/sprite_asset_loader.h"
#include "game/battle/unit_templates.h"
#include "game/board/map_templates.h"
#include "game/config/db/database_helper.h"
#include "game/config/progression/level_manager.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using Game::Battle::Battlefield;

class BattleContentTest : public mf::test::BattleTest {};

TEST_F(BattleContentTest, EveryKindOfTheTablesHasAUnitTemplateWithItsClipsAndParts) {
    DatabaseHelper& db = *DatabaseHelper::Instance();
    // The second member is null for enemies, and that null later decides which parts a unit must
    // have. Enemy templates carry the suffix "Enemy", just as X becomes XEnemy in the parser test
    // below.
    std::vector<std::pair<std::string, const Soldier*>> names;
    for (const Soldier& s : db.Soldiers())
        names.emplace_back(s.Name, &s);
    for (const Enemy& e : db.Enemies())
        names.emplace_back(e.Name + "Enemy", nullptr);
    // Counts both tables together, so a kind added to either needs this number raised as well as a
    // template.
    ASSERT_EQ(names.size(), 24u);
    for (const auto& [name, soldier] : names) {
        SCOPED_TRACE(name);
        auto* unit = engine::Resources::Load<BattleSoldier>(UnitTemplates::PrefabFolder + name);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->gameObject().name(), name);
        const engine::Animator* animator = unit->mainAnimator->animator.get();
        ASSERT_NE(animator, nullptr);
        for (const char* clip : {"Idle", "Run", "Attack", "Die", "Victory"})
            EXPECT_TRUE(animator->HasClip(clip)) << clip;
        // These two clips carry exactly one event, named after the clip. Its time must lie above 0
        // and no later than the clip's length, since playback would not reach an event beyond the
        // end.
        for (const char* clip : {"Attack", "Die"}) {
            const engine::AnimationClip* c = animator->GetClip(clip);
            ASSERT_EQ(c->events.size(), 1u) << clip;
            EXPECT_EQ(c->events[0].stringParameter, clip);
            EXPECT_GT(c->events[0].time, 0);
            EXPECT_LE(c->events[0].time, c->length);
        }
        const bool enemy = soldier == nullptr;
        EXPECT_EQ(unit->soldierStatusBar.get() != nullptr, enemy) << "only enemies take hits";
        EXPECT_EQ(unit->GetComponent<engine::Collider>() != nullptr, enemy)
            << "area attacks find enemies by collider";
        // A ranged soldier also needs a point to shoot from and a bullet prefab. The bullet's name
        // is asked of the generator, so the test follows its choice instead of repeating it.
        if (soldier && soldier->AttackPattern == AttackPattern::Ranged) {
            EXPECT_TRUE(unit->attackPoint);
            const std::string& bullet = Bullets::BulletGenerator::Instance()->GetBulletName(*soldier);
            EXPECT_NE(engine::Resources::LoadPrefab(BattleTemplates::BulletFolder + bullet), nullptr)
                << bullet;
        }
    }
}

TEST_F(BattleContentTest, EverySpriteTheBattleAsksForIsInTheArtKitsAtlases) {
    // The loads here and below also matter for what they log: the loop further down searches the
    // log for "no sprite" lines.
    for (const auto& recipe : UnitTemplates::Units())
        ASSERT_NE(engine::Resources::Load(UnitTemplates::PrefabFolder + recipe->templateName), nullptr);
    for (const char* b : {"Arrow", "BombBall", "FireBall", "IceBall"})
        ASSERT_NE(engine::Resources::Load(std::string(BattleTemplates::BulletFolder) + b), nullptr);
    for (int map = 1; map <= 3; ++map)
        ASSERT_NE(MakeMap(map), nullptr);
    EffectCacheAsset::Instance();
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("no sprite"), std::string::npos) << line;

    // These lookups come after the log has been searched, so nothing they log can fail that check.
    // Star 7 gives the same sprite as star 4, and a road name without a sprite gives null.
    SpriteAssetLoader* sprites = SpriteAssetLoader::Instance();
    ASSERT_NE(sprites, nullptr);
    EXPECT_NE(sprites->GetSoldierHead("Archer"), nullptr);
    EXPECT_NE(sprites->GetRoadSprite("Desert_Straight"), nullptr);
    EXPECT_NE(sprites->GetShardSprite("Coins"), nullptr);
    EXPECT_EQ(sprites->GetStar(7), sprites->GetStar(4));
    EXPECT_NE(sprites->GetStar(1), sprites->GetStar(4));
    EXPECT_EQ(sprites->GetRoadSprite("Desert_Bridge"), nullptr);
}

TEST_F(BattleContentTest, MapsHaveTheRoadsTheLevelsUseAndABoardThatFitsOnTheScreenWithinReachOfThem) {
    // How many spawn lists the levels give each map.
    std::map<int, std::set<std::size_t>> lists;
    // Levels that agree leave a single entry in their map's set. If one level gave a map one spawn
    // list and another gave it two, the set would hold {1, 2} and the size check below would fail.
    for (int level = 1; level <= LevelManager::MaxLevel; ++level) {
        std::shared_ptr<LevelData> data = LevelManager::Instance()->GetLevelData(level);
        ASSERT_NE(data, nullptr) << level;
        lists[data->BattlefieldId].insert(data->Spawnings.size());
    }
    // Set before the maps are made, because the camera's field of view is compared with the map's
    // own value for this shape of screen.
    engine::Screen::SetResolution(1080, 1920);
    for (const auto& [map, counts] : lists) {
        SCOPED_TRACE("map_" + std::to_string(map));
        Battlefield* field = MakeMap(map);
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_EQ(field->enemyGenerators.size(), *counts.begin());
        ASSERT_GE(field->GetPlaceHolders().size(), 15u) << "merging needs room (docs/content.md)";
        const engine::Camera& camera = *cameras->mainCamera;
        EXPECT_FLOAT_EQ(camera.fieldOfView, field->cameraFieldOfView)
            << "a 1080 × 1920 screen keeps the map's view";

        std::vector<engine::Vector3> road;  // every point of every road, at a tenth of a unit
        for (const auto& g : field->enemyGenerators) {
            // No level is readied in this test, so the road is initialised by hand before its
            // nodes are read.
            g->Init();
            engine::Vector3 from = g->transform().position();
            for (const engine::Vector3& node : g->RoadNodesPositions()) {
                // Eleven points for each stretch, both ends included: from z = 9 to z = 8 they are
                // 9, 8.9 and so on down to 8. The divisor must be a float, as integer division
                // would give 0 for k below 10.
                for (int k = 0; k <= 10; ++k)
                    road.push_back(from + (node - from) * (k / 10.0f));
                from = node;
            }
        }
        // A point behind the camera can also project into the 0 to 1 range, so z has to be
        // positive too.
        auto onScreen = [&](engine::Vector3 p) {
            const engine::Vector3 v = camera.WorldToViewportPoint(p);
            return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
        };
        for (const engine::Vector3& p : road)
            EXPECT_TRUE(onScreen(p)) << p.x << ", " << p.z;
        int meleeCells = 0;
        for (auto* cell : field->GetPlaceHolders()) {
            const engine::Vector3 c = cell->transform().position();
            EXPECT_TRUE(onScreen(c));
            // Becomes the distance to the closest sampled road point. A cell at 1.2 passes and
            // counts for melee, one at 2 passes without counting, and one at 0.5 or 3.5 fails.
            float nearest = 1e9f;
            for (const engine::Vector3& p : road)
                nearest = std::min(nearest, (p - c).magnitude());
            EXPECT_GT(nearest, 0.8f) << "a cell stands off the road";
            EXPECT_LT(nearest, 3.0f) << "every cell reaches a road from range";
            if (nearest <= 1.4f) ++meleeCells;
        }
        EXPECT_GE(meleeCells, 8) << "melee figures have cells next to the roads";
        engine::DestroyImmediate(&field->gameObject());
    }
}

TEST(BattleDataTest, BadUnitAndMapFilesAreRefusedWithTheirPlaceNamed) {
    const std::string unitBase = R"({"family": "F", "side": "Enemy", "body": "B", "figure": {"scale": 1},
        "collider": null, "clips": {CLIPS}, "units": [{"name": "X", "primary": "#ffffff", "secondary": "#000000",
        "trim": "#ff0000"}]})";
    const std::string goodClips = R"("Idle": {"length": 1, "loop": true}, "Run": {"length": 1, "loop": true},
        "Attack": {"length": 1, "event": 0.5}, "Die": {"length": 1, "event": 0.9}, "Victory": {"length": 1})";
    // Works on a copy and swaps the five letters of CLIPS for the given clips, so unitBase stays
    // whole for the next case.
    auto unit = [&](std::string clips) {
        std::string text = unitBase;
        text.replace(text.find("CLIPS"), 5, clips);
        return text;
    };
    struct Case {
        std::string text;
        const char* mentions;
    } units[] = {
        {"{not json", "Units/F"},
        {unit(R"("Idle": {"length": 1})"), "missing \"Run\""},
        {unit(R"("Idle": {"length": 1, "loop": true}, "Run": {"length": 1, "loop": true},
            "Attack": {"length": 1, "event": 2}, "Die": {"length": 1, "event": 0.9}, "Victory": {"length": 1})"),
         "clips.Attack.event: outside the clip"},
        {[&] {
             std::string t = unit(goodClips);
             t.replace(t.find("#ff0000"), 7, "red");
             return t;
         }(),
         "units[0].trim"},
        // Beyond a float, and a tier beyond an integer: refused before they are converted.
        {[&] {
             std::string t = unit(goodClips);
             // The largest float is about 3.4e38, so 1e39 cannot be held. The 1e30 of the next
             // case would fit a float but not an integer.
             t.replace(t.find("\"scale\": 1}"), 11, "\"scale\": 1e39}");
             return t;
         }(),
         "1e+39 is out of range"},
        {[&] {
             std::string t = unit(goodClips);
             t.replace(t.find("\"name\": \"X\","), 12, "\"name\": \"X\", \"tier\": 1e30,");
             return t;
         }(),
         "1e+30 is out of range"},
    };
    for (const Case& c : units) {
        std::string error;
        EXPECT_TRUE(UnitTemplates::ParseFamily("Units/F", c.text, error).empty());
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // The same text with nothing spoilt must parse, which shows that the refusals above come from
    // what was changed in it.
    std::string error;
    const auto good = UnitTemplates::ParseFamily("Units/F", unit(goodClips), error);
    ASSERT_EQ(good.size(), 1u) << error;
    EXPECT_EQ(good[0]->templateName, "XEnemy");

    const std::string map = R"({"cameraFieldOfView": 45, "ground": {"center": [0, 0], "size": [10, 10]},
        "board": [{"group": "A", "cells": [[0, 0]]}], "roads": [{"gate": [0, 9], "nodes": [[0, 8]]}]})";
    EXPECT_EQ(MapTemplates::Validate("map_9", map), "");
    struct MapCase {
        std::string from, to;
        const char* mentions;
    } maps[] = {
        {"[[0, 0]]", "[[0]]", "map_9.board[0].cells[0]: expected [x, z]"},
        {"\"gate\": [0, 9]", "\"gates\": [0, 9]", "map_9.roads[0]: missing \"gate\""},
        {"45", "400", "cameraFieldOfView: out of range"},
        {"\"board\": [{\"group\": \"A\", \"cells\": [[0, 0]]}]", "\"board\": []", "map_9.board"},
    };
    // Only the first match is replaced, and from must occur in the map text: without a match find
    // returns npos and replace throws. "45" first occurs as the value of cameraFieldOfView.
    for (const MapCase& c : maps) {
        std::string text = map;
        text.replace(text.find(c.from), c.from.size(), c.to);
        const std::string problem = MapTemplates::Validate("map_9", text);
        EXPECT_NE(problem.find(c.mentions), std::string::npos) << "got: " << problem;
    }
}

}  // namespace
