/*
 * Plays whole drags on the board, from press to release, and checks their effect on the cells, the
 * figures, the stack records and the stored placements. Stacks are usually placed before the board
 * is made, because the board creates its figures from the store. A step follows the pointer events
 * so that the director acts on them before anything is checked. A release over a cell merges,
 * exchanges or moves the stack, and one off the board returns it. The merge tests also restart
 * from the database to show that the result was saved.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "game/board/game_helper.h"
#include "game/board/soldier_container.h"
#include "game/board/touch_operation_director.h"
#include "tests/game/battle/board_fixture.h"

namespace {

using Game::SoldierPlaceHolder;
using Game::TouchOperationDirector;
using UnitAction::UnitActionType;

class DragMergeTest : public mf::test::BoardTest {
protected:
    // The record id placed at each board position, from the store.
    std::map<int, int> Placements() {
        std::map<int, int> out;
        for (const auto& p : Store().fightSoldierInfos)
            out[p->boardPosition] = p->Id;
        return out;
    }

};

TEST_F(DragMergeTest, TheGroundRayFindsThePlaneUnderThePointerOnly) {
    MakeBoard();
    const engine::Vector3 cell = Cell(5)->transform().position();
    engine::Input::MovePointer(ScreenOf(5));
    // The ray is taken from the pointer's position, so the move needs a step before the query.
    Step();
    engine::Vector3 hit;
    ASSERT_TRUE(Game::GameHelper::TryGetMouseRayPosition(hit));
    EXPECT_NEAR(hit.x, cell.x, 1e-3);
    EXPECT_NEAR(hit.z, cell.z, 1e-3);
    EXPECT_EQ(TouchOperationDirector::CalculateDragTargetHolder(hit), Cell(5));
    // Halfway between two cells belongs to the nearer; beyond √0.5 of every cell, to none.
    EXPECT_EQ(TouchOperationDirector::CalculateDragTargetHolder(cell + engine::Vector3(0.44f, 0, 0)),
              Cell(5));
    // Cells are 0.9 apart, so the border lies at 0.45: a point 0.46 from cell 5 is only 0.44 from
    // cell 6.
    EXPECT_EQ(TouchOperationDirector::CalculateDragTargetHolder(cell + engine::Vector3(0.46f, 0, 0)),
              Cell(6));
    // The first column stands at x = -1.35, and 0.71 to its left is just over √0.5 ≈ 0.7071.
    EXPECT_EQ(TouchOperationDirector::CalculateDragTargetHolder({-1.35f - 0.71f, 0, 1.2f}), nullptr);

    // Without the ground under it the ray finds nothing (the cells have no colliders), and a press starts
    // nothing, even on an occupied cell.
    Place(1, 1, 5);
    // The board already exists, so the new stack needs this call to get its figures. Without it
    // the press below would find an empty cell and prove nothing about the missing ground.
    field->CreateSoldiers();
    field->transform().Find("Plane")->gameObject().SetActive(false);
    engine::Input::PressPointer(ScreenOf(5));
    Step();
    EXPECT_FALSE(Game::GameHelper::TryGetMouseRayPosition(hit));
    // `hit` still held the point found earlier, so zero here shows that a failed query overwrites
    // its output.
    EXPECT_EQ(hit, engine::Vector3::zero());
    EXPECT_FALSE(director->isDraging);
    engine::Input::ReleasePointer(ScreenOf(5));
    Step();
}

// Follows one merge through its three stages: what the press shows, what the release changes, and
// what the database holds afterwards. Cells 5 and 6 carry bystanders, one that could take the
// dragged stack and one of the wrong level, to tell the merge lights apart.
TEST_F(DragMergeTest, TwoEqualStacksMergeIntoTheTargetAndTheSourceRecordGoes) {
    auto source = Place(1, 1, 0);
    auto target = Place(1, 1, 1);
    Place(1, 1, 5);  // could take it too
    Place(1, 2, 6);  // could not
    MakeBoard();
    // Copied before the press, so the action checked below is that of the figures that stood on
    // the cell when it was picked up.
    const std::vector<engine::Ref<BattleSoldier>> before = Cell(0)->soldiers;

    // Picked up: highlighted, range shown, the figures stand still, the cells that could take it light up.
    engine::Input::PressPointer(ScreenOf(0));
    Step();
    ASSERT_TRUE(director->isDraging);
    EXPECT_TRUE(Cell(0)->IsHighlighted());
    EXPECT_TRUE(Cell(0)->container->rangeCircle->gameObject().activeSelf());
    EXPECT_EQ(ActionOf(*before.front()), UnitActionType::None);
    EXPECT_TRUE(Cell(1)->mergeableFx->gameObject().activeSelf());
    EXPECT_TRUE(Cell(5)->mergeableFx->gameObject().activeSelf());
    EXPECT_FALSE(Cell(6)->mergeableFx->gameObject().activeSelf());
    engine::Input::MovePointer(ScreenOf(1));
    Step();
    EXPECT_TRUE(Cell(1)->IsHighlighted());
    EXPECT_NEAR(Cell(0)->container->transform().position().x, Cell(1)->transform().position().x, 1e-3)
        << "the figures follow the pointer";
    engine::Input::ReleasePointer(ScreenOf(1));
    Step();

    EXPECT_FALSE(director->isDraging);
    EXPECT_TRUE(Cell(0)->IsEmpty());
    EXPECT_TRUE(Cell(0)->soldiers.empty());
    EXPECT_FALSE(Cell(0)->IsHighlighted());
    EXPECT_FALSE(Cell(1)->IsHighlighted());
    EXPECT_FALSE(Cell(5)->mergeableFx->gameObject().activeSelf()) << "the lights go off with the drag";
    // The container was carried over to cell 1. It must return to its own cell, or the next stack
    // placed on cell 0 would appear in the wrong spot.
    EXPECT_EQ(Cell(0)->container->transform().localPosition(), engine::Vector3::zero());
    // The target's own record survives and is raised in place, so it is still the same object with
    // the same id; the source's record is the one removed.
    EXPECT_EQ(Cell(1)->SoldierData, target);
    EXPECT_EQ(target->Lv, 2);
    ASSERT_EQ(Cell(1)->soldiers.size(), 2u);
    for (const auto& figure : Cell(1)->soldiers)
        EXPECT_EQ(ActionOf(*figure), UnitActionType::Idle);
    // Two figures of the merged level 2 stack, one on cell 5 and two of the level 2 stack on cell
    // 6. The figures that were merged away must no longer be counted.
    EXPECT_EQ(field->attackSoldiers.size(), 2u + 1 + 2);

    // The merged stack drops into place: lifted 0.7, back down within 0.3 s.
    engine::Transform& holder = Cell(1)->container->transform();
    // Only one step has passed since the release, so most of the 0.7 lift is still there.
    EXPECT_GT(holder.position().y, 0.3f);
    StepSeconds(0.35);
    EXPECT_NEAR(holder.position().y, 0, 1e-4);

    // Written at once: what a restart reads back.
    ASSERT_TRUE(RestartWithDatabase());
    // `source` and `target` are records from before the restart, so only their ids are used to
    // find what was read back.
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(0), nullptr);
    ASSERT_NE(Store().GetFightSoldierInfoByPosition(1), nullptr);
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(1)->Id, target->Id);
    EXPECT_EQ(Store().GetSoldierDataByRecordID(target->Id)->Lv, 2);
    EXPECT_EQ(Store().GetSoldierDataByRecordID(source->Id), nullptr) << "the merged-away stack is gone";
    // A record without a placement, or a placement without a record, would make these counts
    // differ.
    EXPECT_EQ(Store().collectedSoldiers.size(), Store().fightSoldierInfos.size());
}

// Covers the releases that do not merge. Whatever the outcome, stacks keep their records and
// figures; only the positions may change.
TEST_F(DragMergeTest, OtherReleasesExchangeMoveOrCancel) {
    struct Stack {
        int kind, lv, position;
    };
    struct Case {
        std::string name;
        std::vector<Stack> stacks;  // the dragged one first
        int from;
        int to;  // −1: off the board
        // Kind and level expected at each position afterwards.
        std::map<int, std::pair<int, int>> after;
        // When set, a stack's figures must be the very objects it had before the drag.
        bool sameFigures;
    };
    // Kind 4 at level 3 is capped, so two such stacks do not merge although kind and level are
    // equal.
    const std::vector<Case> cases = {
        {"onto an empty cell", {{1, 1, 0}}, 0, 5, {{5, {1, 1}}}, true},
        {"onto another kind", {{1, 1, 0}, {21, 1, 1}}, 0, 1, {{0, {21, 1}}, {1, {1, 1}}}, true},
        {"onto another level", {{1, 2, 0}, {1, 1, 4}}, 0, 4, {{0, {1, 1}}, {4, {1, 2}}}, true},
        {"two capped stacks", {{4, 3, 0}, {4, 3, 1}}, 0, 1, {{0, {4, 3}}, {1, {4, 3}}}, true},
        {"back onto its own cell", {{1, 1, 0}, {1, 1, 1}}, 0, 0, {{0, {1, 1}}, {1, {1, 1}}}, true},
        {"off the board", {{1, 1, 0}}, 0, -1, {{0, {1, 1}}}, true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCase(first);
        std::map<int, int> recordAt;
        for (const Stack& s : c.stacks)
            recordAt[s.position] = Place(s.kind, s.lv, s.position)->Id;
        MakeBoard();
        std::map<int, std::vector<engine::Ref<BattleSoldier>>> figuresOf;  // by record id
        // A stack keeps its record id when it changes cells, so after the drag the id found on a
        // cell leads back to the figures that stack had before.
        for (const Stack& s : c.stacks)
            figuresOf[recordAt[s.position]] = Cell(s.position)->soldiers;

        // The release for −1 lies 1.5 to the left of cell 0, well beyond the √0.5 within which a
        // cell takes a stack.
        if (c.to >= 0) {
            Drag(c.from, c.to);
        } else {
            // Beside the board, on the ground.
            Drag(c.from, Screen(Cell(0)->transform().position() + engine::Vector3(-1.5f, 0, 0)));
        }

        ASSERT_FALSE(director->isDraging);
        std::map<int, std::pair<int, int>> shown;
        for (SoldierPlaceHolder* cell : field->GetPlaceHolders()) {
            if (cell->IsEmpty()) {
                EXPECT_TRUE(cell->soldiers.empty()) << cell->Position;
                continue;
            }
            shown[cell->Position] = {cell->SoldierData->SoldierId, cell->SoldierData->Lv};
            // The number of figures follows the level: one at level 1, two at level 2, four at
            // level 3.
            EXPECT_EQ(cell->soldiers.size(), static_cast<std::size_t>(cell->SoldierData->GetGridUnitCount()));
            EXPECT_EQ(cell->container->transform().localPosition(), engine::Vector3::zero());
            if (c.sameFigures) {
                EXPECT_EQ(cell->soldiers, figuresOf[cell->SoldierData->Id]) << "not re-created";
            }
            for (const auto& figure : cell->soldiers) {
                EXPECT_EQ(ActionOf(*figure), UnitActionType::Idle);
                // The tolerance is far below the 0.9 between rows, so a figure left standing in
                // another row would fail.
                EXPECT_NEAR(figure->position().z, cell->transform().position().z, 0.21f);
            }
            EXPECT_EQ(Store().GetFightSoldierInfoByPosition(cell->Position)->Id, cell->SoldierData->Id);
        }
        EXPECT_EQ(shown, c.after);
        // The loop looks up placements for occupied cells only; the count catches one left behind
        // at a position that is now empty.
        EXPECT_EQ(Store().fightSoldierInfos.size(), c.after.size());
    }
}

// The distance that counts is the one from the last position acted on, not from the previous
// frame. Otherwise a slow drag made of small moves would never carry the stack along.
TEST_F(DragMergeTest, SmallPointerMovesAddUpBeforeTheStackFollows) {
    Place(1, 1, 5);
    MakeBoard();
    const engine::Vector2 start = ScreenOf(5);
    engine::Input::PressPointer(start);
    Step();
    engine::Transform& holder = Cell(5)->container->transform();
    // The moves between frames are 4, 4 and 2 pixels. Exactly 10 from the press is still too
    // little.
    for (const float dx : {4.0f, 8.0f, 10.0f}) {  // each within 10 pixels of the press
        engine::Input::MovePointer(start + engine::Vector2(dx, 0));
        Step();
        EXPECT_EQ(holder.localPosition(), engine::Vector3::zero()) << dx;
    }
    engine::Input::MovePointer(start + engine::Vector2(11, 0));
    Step();
    EXPECT_GT(holder.localPosition().x, 0) << "more than 10 pixels from the press";
    const engine::Vector3 moved = holder.localPosition();
    // Measured from the press this would be 20 pixels and would move the stack; measured from 11
    // it is 9 and does not.
    engine::Input::MovePointer(start + engine::Vector2(20, 0));  // 9 from the last position acted on
    Step();
    EXPECT_EQ(holder.localPosition(), moved);
    engine::Input::ReleasePointer(start + engine::Vector2(20, 0));
    Step();
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(5)->Id, Cell(5)->SoldierData->Id) << "released at home";
}

// Level 3 is the last level of a kind, so merging two such stacks turns the target's record into
// the next kind at level 1 instead of raising it to level 4.
TEST_F(DragMergeTest, ALevelThreeMergeAscendsIntoTheNextKind) {
    Place(1, 3, 0);
    auto target = Place(1, 3, 1);
    Place(4, 3, 2);  // a capped kind: nothing could merge into it
    MakeBoard();
    engine::Input::PressPointer(ScreenOf(0));
    Step();
    EXPECT_TRUE(Cell(1)->mergeableFx->gameObject().activeSelf());
    engine::Input::MovePointer(ScreenOf(1));
    Step();
    engine::Input::ReleasePointer(ScreenOf(1));
    Step();
    EXPECT_EQ(target->SoldierId, 2);
    EXPECT_EQ(target->Lv, 1);
    // Two level 3 stacks of four figures each end as a single figure, since the new kind starts at
    // level 1.
    ASSERT_EQ(Cell(1)->soldiers.size(), 1u);
    EXPECT_EQ(Cell(1)->soldiers.front()->battleUnitData().Soldier()->Name, "Knight");
    EXPECT_TRUE(Cell(0)->IsEmpty());
    ASSERT_TRUE(RestartWithDatabase());
    EXPECT_EQ(Store().GetSoldierDataByRecordID(target->Id)->SoldierId, 2) << "saved";
}

TEST_F(DragMergeTest, AStackHeldDuringABattleStopsFightingAndResumesWhereItIsDropped) {
    Place(21, 1, 4);  // an archer, reach 3.2
    MakeBoard();
    // Given far more hit points than the archer can take away during the test, so the enemy stays
    // a target throughout.
    BattleSoldier* enemy = StandingEnemy(field, 1, {-0.9f, 0, 4.0f}, 100000);
    // Lets the archer find the enemy and begin its attack, so that the press interrupts a real
    // fight.
    Step();
    BattleSoldier* archer = Cell(4)->soldiers.front().get();
    ASSERT_EQ(ActionOf(*archer), UnitActionType::RangedAttack);

    const engine::Vector2 start = ScreenOf(4);
    engine::Input::PressPointer(start);
    Step();
    // Halfway between two cells, so the figure can only be here by following the pointer, not by
    // standing on a cell.
    const engine::Vector2 over = (start + ScreenOf(5)) * 0.5f;
    engine::Input::MovePointer(over);
    StepSeconds(2);
    EXPECT_EQ(ActionOf(*archer), UnitActionType::None) << "held: it does not act";
    engine::Vector3 ground;
    ASSERT_TRUE(Game::GameHelper::TryGetMouseRayPosition(ground));
    EXPECT_NEAR(archer->transform().position().x, ground.x, 1e-3) << "the figure follows the pointer";
    // Read after two seconds of holding, so that an arrow fired before the press has already
    // landed and cannot lower the hit points during the next two.
    const float hpHeld = enemy->battleUnitData().hp;
    StepSeconds(2);
    EXPECT_EQ(enemy->battleUnitData().hp, hpHeld) << "no shots while held";

    engine::Input::MovePointer(ScreenOf(5));
    Step();
    engine::Input::ReleasePointer(ScreenOf(5));
    Step();
    EXPECT_EQ(Cell(5)->soldiers.front().get(), archer) << "moved, not re-created";
    EXPECT_NEAR(archer->position().x, Cell(5)->transform().position().x, 1e-3);
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(5)->Id, Cell(5)->SoldierData->Id);
    // The step before this one handled the release; this one lets the archer choose its attack
    // again.
    Step();
    EXPECT_EQ(ActionOf(*archer), UnitActionType::RangedAttack) << "back in the fight from its new cell";
    // Leaves time for a shot to be fired and to land, so the hit points fall below those read
    // during the hold.
    StepSeconds(3);
    EXPECT_LT(enemy->battleUnitData().hp, hpHeld);
}

}  // namespace
