/*
 * Plays battles on map prefabs step by step and checks what the battlefield, its cells and its
 * roads make of a level. Stacks go into the store before the map is made, because the field
 * creates its figures from those records; Ready then hands the roads their spawn lists and Launch
 * sets them going. Outcome listens to the field's events, so a test can step until a win or a loss
 * arrives. The later tests leave the fighting aside and look at cell numbering, formations, merge
 * lights, missing spawn lists and arena sprites.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/battle/enemy_generator.h"
#include "game/battle/road_node.h"
#include "game/board/generation_soldiers_in_board.h"
#include "game/board/line_up.h"
#include "game/board/soldier_container.h"
#include "game/config/progression/level_manager.h"
#include "game/core/reg.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using Game::SoldierPlaceHolder;
using Game::Battle::Battlefield;
using UnitAction::UnitActionType;

// The handlers are bound to this object's address, so it must stay in place and outlive the events
// of the field it watches. Counters, unlike flags, also catch an event raised twice.
struct Outcome {
    int wins = 0, losses = 0, kills = 0;
    void Win() { ++wins; }
    void Loss() { ++losses; }
    void Kill(BattleSoldier&) { ++kills; }
    void Watch(Battlefield& field) {
        field.onWin.Add({this, &Outcome::Win});
        field.onFailure.Add({this, &Outcome::Loss});
        field.onEnemyKilled.Add({this, &Outcome::Kill});
    }
};

class BattlefieldTest : public mf::test::BattleTest {};

TEST_F(BattlefieldTest, TheStartingArmyWinsTheFirstLevelAndCelebratesUntilTheNextReady) {
    Place(1, 1, 0);
    Place(1, 1, 1);
    Place(21, 1, 2);
    Battlefield* field = MakeMap(1);
    ASSERT_EQ(field->attackSoldiers.size(), 3u);
    Outcome outcome;
    outcome.Watch(*field);
    std::shared_ptr<LevelData> level = LevelManager::Instance()->GetLevelData(1);
    ASSERT_NE(level, nullptr);
    field->Ready(*level);
    field->Launch();
    // Stops at the first win or loss, or after 60 * 120 = 7200 steps, so a battle that never ends
    // fails at the counts below instead of hanging the run.
    for (int i = 0; i < 60 * 120 && outcome.wins == 0 && outcome.losses == 0; ++i)
        Step();
    EXPECT_EQ(outcome.wins, 1);
    EXPECT_EQ(outcome.losses, 0);
    EXPECT_EQ(outcome.kills, 6) << "level 1 has six grunts";
    StepSeconds(3);
    for (const auto& s : field->attackSoldiers)
        EXPECT_EQ(ActionOf(*s), UnitActionType::Win);
    // No step is taken between Ready and the check, so Ready itself has to put the figures back to
    // Idle.
    field->Ready(*level);
    for (const auto& s : field->attackSoldiers)
        EXPECT_EQ(ActionOf(*s), UnitActionType::Idle);
}

// Both roads get a list whose single wave names no enemies, so the field is clear throughout and
// the result depends on launch and kill alone. An empty field wins nothing by itself; after a
// launch, one kill makes the field look, and it finds the roads complete.
TEST_F(BattlefieldTest, TheWinIsTestedOnlyAtAKill) {
    struct Case {
        const char* name;
        bool launch, kill;
        int wins;
    } cases[] = {
        {"a level without enemies, launched", true, false, 0},
        {"not launched: the roads are not complete", false, true, 0},
        {"launched, then a kill (even of an enemy not on the field)", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battlefield* field = MakeMap(2);
        Outcome outcome;
        outcome.Watch(*field);
        field->Ready(Level(2, {{Wave(0, {})}, {Wave(3, {})}}));
        if (c.launch) field->Launch();
        StepSeconds(3);
        EXPECT_TRUE(field->IsClear());
        if (c.kill) {
            // Comes straight from the loader and was not spawned by a road, so KillEnemy has to
            // accept a figure that is not among the field's enemies.
            BattleSoldier* stray = BattleSoldierLoader::Instance()->GetBattleSoldierWithEnemy("Grunt");
            field->KillEnemy(stray);
            EXPECT_EQ(outcome.kills, 1) << "the kill is shown either way";
        }
        EXPECT_EQ(outcome.wins, c.wins);
        // The field goes while outcome, which its events point at, is still alive; the next case
        // starts with a new map and new counters.
        engine::DestroyImmediate(&field->gameObject());
        engine::DestroyImmediate(&driver->gameObject());
    }
}

TEST_F(BattlefieldTest, AnEnemyPastTheLastNodeLosesTheLevelAndStaysOnTheRoad) {
    Battlefield* field = MakeMap(2);
    Outcome outcome;
    outcome.Watch(*field);
    field->Ready(Level(2, {{Wave(0, {2})}, {Wave(0, {})}}));  // one runner on road 1
    field->Launch();
    for (int i = 0; i < 60 * 30 && outcome.losses == 0; ++i)
        Step();
    ASSERT_EQ(outcome.losses, 1);
    ASSERT_EQ(field->Enemies().size(), 1u);
    // Reaching the end does not take the enemy off the field's list, so it can still be read here.
    // Its side has won, hence the Win action on an enemy.
    BattleSoldier* runner = field->Enemies().front().get();
    EXPECT_EQ(ActionOf(*runner), UnitActionType::Win);
    const std::vector<engine::Vector3>& road = field->enemyGenerators[0]->RoadNodesPositions();
    EXPECT_LT((runner->position() - road.back()).magnitude(), 0.12f) << "at the last node";
    EXPECT_EQ(outcome.wins, 0);
}

// Cells 0 and 2 are taken, so the free ones in order are 1, 3, 4 and so on: the first arrival must
// get 1 and the second 3.
TEST_F(BattlefieldTest, NewSoldiersTakeTheLowestFreeCellsBeforeTheirFlightsLand) {
    Place(1, 1, 0);
    Place(1, 1, 2);
    Battlefield* field = MakeMap(1);
    // AddSoldier only makes the record; ToBoard chooses the cell and starts the flight. Both
    // ToBoard calls run without a step between them, so the first figure is still on its way when
    // the second chooses.
    auto first = Store().AddSoldier(21, 1);
    auto second = Store().AddSoldier(31, 1);
    Game::Battle::GenerationSoldiersInBoard(first).ToBoard({0, 0, 0});
    Game::Battle::GenerationSoldiersInBoard(second).ToBoard({0, 0, 0});
    // Both placements are stored at once: the second arrival does not pick the cell the first flies to.
    ASSERT_NE(Store().GetFightSoldierInfoByPosition(1), nullptr);
    ASSERT_NE(Store().GetFightSoldierInfoByPosition(3), nullptr);
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(1)->Id, first->Id);
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(3)->Id, second->Id);
    EXPECT_TRUE(field->FindPlaceHolder(1)->IsEmpty()) << "the figures come when the flight lands";
    StepSeconds(1);
    EXPECT_EQ(field->FindPlaceHolder(1)->SoldierData, first);
    EXPECT_EQ(field->FindPlaceHolder(3)->soldiers.size(), 1u);
    EXPECT_EQ(field->attackSoldiers.size(), 4u);
}

TEST_F(BattlefieldTest, StacksStandInTheirCellsFormation) {
    Place(1, 1, 0);
    Place(1, 2, 1);
    Place(1, 3, 2);
    Battlefield* field = MakeMap(1);
    const float w = Game::LineUp::SlotWidth();
    EXPECT_NEAR(w, 0.2f, 1e-6f);
    // Offsets are compared by index, which fixes the order in which a cell fills its slots. Levels
    // 1, 2 and 3 give 1, 2 and 4 figures; in cell 2 figure 1 stands at (0.2, -0.2) and figure 2 at
    // (-0.2, 0.2).
    struct Case {
        int cell;
        std::vector<std::pair<float, float>> offsets;  // x and z from the cell's centre, in figure order
        float scale;
    } cases[] = {
        {0, {{0, 0}}, 0.3f},
        {1, {{-w, 0}, {w, 0}}, 0.27f},
        {2, {{-w, -w}, {w, -w}, {-w, w}, {w, w}}, 0.27f},
    };
    for (const Case& c : cases) {
        SoldierPlaceHolder* cell = field->FindPlaceHolder(c.cell);
        const engine::Vector3 centre = cell->transform().position();
        ASSERT_EQ(cell->soldiers.size(), c.offsets.size());
        for (std::size_t k = 0; k < c.offsets.size(); ++k) {
            const engine::Transform& t = cell->soldiers[k]->transform();
            EXPECT_NEAR(t.position().x - centre.x, c.offsets[k].first, 1e-5f)
                << "cell " << c.cell << " figure " << k;
            EXPECT_NEAR(t.position().z - centre.z, c.offsets[k].second, 1e-5f)
                << "cell " << c.cell << " figure " << k;
            EXPECT_NEAR(t.position().y, 0, 1e-6f);
            EXPECT_NEAR(t.lossyScale().x, c.scale, 1e-6f);
            // As children of the container, the figures of a stack move together when that one
            // transform is moved.
            EXPECT_EQ(t.parent(), &cell->container->transform());
        }
    }
    // The range circle follows the stack's reach: 1.58 × 1.4 for swordsmen.
    EXPECT_NEAR(field->FindPlaceHolder(0)->container->rangeCircle->localScale().x, 1.58f * 1.4f, 1e-5f);
}

TEST_F(BattlefieldTest, CellsAreNumberedInHierarchyOrderAndAnInactiveCellIsLeftOut) {
    // Map 3 keeps its cells in two groups, west then east; east lists its outer column first.
    const engine::Prefab* prefab = engine::Resources::LoadPrefab("Prefabs/BattleFields/map_3");
    // Instantiated by hand rather than with MakeMap, because the cell must be switched off before
    // Init numbers the cells.
    engine::GameObject* root = engine::Instantiate(*prefab);
    auto* field = root->GetComponent<Battlefield>();
    engine::Transform* east = root->transform().Find("Board/East");
    ASSERT_NE(east, nullptr);
    SoldierPlaceHolder* off = east->GetChild(1)->gameObject().GetComponent<SoldierPlaceHolder>();
    off->gameObject().SetActive(false);
    field->Init();
    ASSERT_EQ(field->GetPlaceHolders().size(), 15u);
    // West's eight cells take 0 to 7. The inactive cell would have been 9, but it reserves no
    // number, so 9 goes to the third child of the east group.
    EXPECT_NEAR(field->FindPlaceHolder(7)->transform().position().x, -0.95f, 1e-5f);
    EXPECT_NEAR(field->FindPlaceHolder(8)->transform().position().x, 1.85f, 1e-5f);
    EXPECT_NEAR(field->FindPlaceHolder(9)->transform().position().x, 1.85f, 1e-5f)
        << "the next one after the gap";
    EXPECT_TRUE(off->bgSprites.empty());
    // The numbers run from 0 to 14 without a gap, and a cell's own Position agrees with the number
    // it is found by. One past the end throws.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(field->FindPlaceHolder(i)->Position, i);
    EXPECT_THROW(field->FindPlaceHolder(15), std::out_of_range);
}

TEST_F(BattlefieldTest, EveryMapHasACellForEveryBoardPosition) {
    // Placements are kept across maps: a map with fewer cells would leave a stack out of its levels.
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        Battlefield* field = MakeMap(id);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetPlaceHolders().size(), 16u);
        engine::DestroyImmediate(&field->gameObject());
    }
}

TEST_F(BattlefieldTest, OnlyCellsThatCouldTakeTheDraggedStackLightUp) {
    auto dragged = Place(1, 1, 0);
    Place(1, 1, 1);   // same kind and level: can take it
    Place(1, 2, 2);   // another level
    Place(21, 1, 3);  // another kind
    Battlefield* field = MakeMap(1);
    auto lit = [&](int cell) { return field->FindPlaceHolder(cell)->mergeableFx->gameObject().activeSelf(); };
    // The lights answer to events, so no pointer is needed here. The event carries a bare pointer,
    // and dragged keeps the record behind it alive. A cell lights up if its stack matches that
    // record in kind and level without being the same stack.
    auto check = Core::Events::AppEvent::Create<SoldierData*>(
        Core::Events::AppEventType::CheckSoldierMergeable, dragged.get());
    Core::Reg::EventDispatcher().DispatchEvent(check);
    EXPECT_FALSE(lit(0)) << "the dragged stack's own cell";
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(2));
    EXPECT_FALSE(lit(3));
    EXPECT_FALSE(lit(4)) << "an empty cell";
    Core::Events::AppEvent hide(Core::Events::AppEventType::HideMergeable);
    Core::Reg::EventDispatcher().DispatchEvent(hide);
    EXPECT_FALSE(lit(1));

    // The ascension light: the fades run while it waits, 0.55 s lit and 0.2 s fading out, then off.
    SoldierPlaceHolder* cell = field->FindPlaceHolder(1);
    cell->PlayAscendLight();
    EXPECT_TRUE(cell->ascendLightFx->gameObject().activeSelf());
    // The light lasts 0.55 + 0.2 = 0.75 s, so it is still on at 0.7 s and off at 0.8 s.
    StepSeconds(0.7);
    EXPECT_TRUE(cell->ascendLightFx->gameObject().activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(cell->ascendLightFx->gameObject().activeSelf());
}

TEST_F(BattlefieldTest, PlacementsTheBoardCannotShowAreLeftOutButKept) {
    Place(1, 1, 0);
    Place(21, 1, 40);  // no such cell on map 1
    Battlefield* field = MakeMap(1);
    EXPECT_EQ(field->attackSoldiers.size(), 1u);
    EXPECT_TRUE(Logged("at board position 40 left off this map"));
    EXPECT_NE(Store().GetFightSoldierInfoByPosition(40), nullptr);

    // A cell that gives its figures up keeps its record until it is told otherwise; an empty cell deletes
    // the placement at its position.
    SoldierPlaceHolder* cell = field->FindPlaceHolder(0);
    // Keeps a reference of its own, since the cell gives the figure up in the next line and its
    // state is checked afterwards.
    engine::Ref<BattleSoldier> figure = cell->soldiers.front();
    cell->RemoveSoldiers();
    EXPECT_TRUE(field->attackSoldiers.empty());
    EXPECT_FALSE(figure->gameObject().activeSelf()) << "back in the pool";
    EXPECT_NE(cell->SoldierData, nullptr);
    // First the cell forgets its record, then UpdateFightingSoldier carries the empty state over
    // to the store.
    cell->SetSolders(nullptr, {});
    cell->UpdateFightingSoldier();
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(0), nullptr);
}

TEST_F(BattlefieldTest, RoadsWithoutASpawnListForTheLevelStayEmpty) {
    Battlefield* field = MakeMap(2);
    // Both roads get a list first, so that there is something stale for the second Ready to clear.
    field->Ready(Level(2, {{Wave(0, {1})}, {Wave(0, {1})}}));
    // The next level gives road 2 nothing (and names a road the map does not have): road 2 must not keep
    // the previous level's list.
    LevelData next = Level(2, {{Wave(0, {1})}});
    next.Spawnings.push_back({5, {Wave(0, {1})}});
    field->Ready(next);
    EXPECT_TRUE(Logged("spawn list for road 5"));
    EnemyGenerator* second = field->enemyGenerators[1].get();
    EXPECT_EQ(second->spawning, nullptr);
    field->Launch();
    // A launched road without a list has to count as complete, or a level that leaves a road
    // unused could never be won.
    EXPECT_TRUE(second->GenerationComplete());
    StepSeconds(1);
    EXPECT_EQ(field->Enemies().size(), 1u) << "only road 1 spawns";
    // The door's y scale tells the gate's state: 1 is shut, 0 is open.
    EXPECT_FLOAT_EQ(second->door->localScale().y, 1) << "its gate stays shut";
    EXPECT_FLOAT_EQ(field->enemyGenerators[0]->door->localScale().y, 0);
}

TEST_F(BattlefieldTest, RoadsAndSceneryWearTheChaptersArena) {
    UserDataStore::Instance()->MoveChapterTo(6);  // the desert
    Battlefield* field = MakeMap(1);
    field->Ready(Level(1, {{Wave(0, {})}}));
    std::vector<RoadNode*> tiles;
    field->gameObject().GetComponentsInChildren(tiles);
    ASSERT_FALSE(tiles.empty());
    for (RoadNode* t : tiles) {
        const std::string name = t->spriteRenderer->sprite()->name();
        EXPECT_EQ(name.rfind("Desert_", 0), 0u) << name;
    }
    std::vector<ArenaPiece*> pieces;
    field->gameObject().GetComponentsInChildren(pieces);
    for (ArenaPiece* p : pieces)
        EXPECT_EQ(p->spriteRenderer->sprite()->name().rfind("Desert_", 0), 0u);

    // The part between the first and second underscore is kept and put behind the new arena:
    // FrostGarden_End_Old yields End, and so Desert_End. A tile already in that arena, or a name
    // without an underscore, gets no new name.
    struct Case {
        const char* current;
        const char* arena;
        const char* result;
    } names[] = {{"PlainOfWar_Corner", "Desert", "Desert_Corner"},
                 {"Desert_Corner", "Desert", ""},
                 {"Corner", "Desert", ""},
                 {"FrostGarden_End_Old", "Desert", "Desert_End"}};
    for (const Case& c : names)
        EXPECT_EQ(RoadNode::SkinnedName(c.current, c.arena), c.result) << c.current;
}

}  // namespace
