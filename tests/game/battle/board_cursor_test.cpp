/*
 * Makes the same moves of soldier stacks once with the pointer and once with the board cursor, and
 * expects the same kinds and levels on the cells and in the soldier store after either. Stacks go
 * into the store first, the board is then made from them, and the moves follow with steps between
 * them so that the scene can act on the input. A second test follows the cursor itself: how it
 * appears, how it gives a carried stack back, how it holds out against pointer input and how
 * hiding it ends a carry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "game/board/board_cursor.h"
#include "game/board/soldier_container.h"
#include "game/board/touch_operation_director.h"
#include "tests/game/battle/board_fixture.h"

namespace {

using Game::BoardCursor;
using Game::SoldierPlaceHolder;
using Game::TouchOperationDirector;

// The board with the drag director and the board cursor beside it, as the game scene has them.
class BoardCursorTest : public mf::test::BoardTest {
protected:
    // Hides the base version, which makes the map and the director. That has to run first, because
    // the cursor is added to the director's own object. The cursor is given its director before
    // the first step, so it does not run a step without one.
    void MakeBoard() {
        BoardTest::MakeBoard();
        cursor = director->gameObject().AddComponent<BoardCursor>();
        cursor->director = director;
        Step();
    }
    void DragByPointer(int from, int to) { Drag(from, to); }
    // Arrows towards a cell as a player would press them: the way it lies most on the screen.
    void CursorTo(int cell) {
        // Two cells of a 4 × 4 board are at most six steps apart, so 12 presses are enough, and
        // the limit ends the loop if the cursor gets stuck.
        for (int presses = 0; presses < 12 && cursor->position() != cell; ++presses) {
            const engine::Vector2 d = ScreenOf(cell) - ScreenOf(cursor->position());
            using D = BoardCursor::Direction;
            // The offset is measured again after each press. An offset of (120, -40) pixels gives
            // Right, (30, -40) gives Down, and a tie goes to the vertical.
            cursor->Move(std::fabs(d.x) > std::fabs(d.y) ? (d.x > 0 ? D::Right : D::Left)
                                                         : (d.y > 0 ? D::Up : D::Down));
            Step();
        }
        ASSERT_EQ(cursor->position(), cell) << "the arrows reach every cell";
    }
    void CarryByKeys(int from, int to) {
        cursor->Move(BoardCursor::Direction::Up);  // shows the cursor on the first occupied cell
        Step();
        CursorTo(from);
        cursor->PickUpOrDrop();
        Step();
        ASSERT_TRUE(cursor->carrying());
        EXPECT_TRUE(Cell(from)->IsHighlighted()) << "picked up as a drag picks up";
        // With `to` equal to `from` this sends no press, so the stack is dropped where it was
        // picked up.
        CursorTo(to);
        if (to != from) {
            EXPECT_TRUE(Cell(to)->IsHighlighted()) << "the cell under the carried stack lights as under a drag";
            EXPECT_NEAR(Cell(from)->container->transform().position().x, Cell(to)->transform().position().x, 1e-3)
                << "the figures follow the cursor";
        }
        cursor->PickUpOrDrop();
        Step();
    }

    // Kind and level at each position, as the cells show them and as the soldier store keeps them.
    using Board = std::map<int, std::pair<int, int>>;
    // Empty cells are left out, so comparing whole maps also catches a stack that stayed behind on
    // its old cell.
    Board Shown() {
        Board out;
        for (SoldierPlaceHolder* cell : field->GetPlaceHolders())
            if (!cell->IsEmpty()) out[cell->Position] = {cell->SoldierData->SoldierId, cell->SoldierData->Lv};
        return out;
    }
    // The store keeps placements apart from stacks: a placement gives position and record id, and
    // the record found by that id gives kind and level.
    Board Stored() {
        Board out;
        for (const auto& p : Store().fightSoldierInfos) {
            auto record = Store().GetSoldierDataByRecordID(p->Id);
            // A placement without a record is left out and then shows up as a missing entry in the
            // comparison.
            if (record) out[p->boardPosition] = {record->SoldierId, record->Lv};
        }
        return out;
    }

    BoardCursor* cursor = nullptr;
};

TEST_F(BoardCursorTest, ACarryByKeysLeavesTheBoardAndTheStoreAsTheDragDoes) {
    struct Stack {
        int kind, lv, position;
    };
    struct Case {
        std::string name;
        std::vector<Stack> stacks;
        int from, to;
        Board after;
    };
    // In `after`, {1, {1, 2}} means that position 1 holds kind 1 at level 2. Two stacks of kind 1
    // at level 3 ascend to kind 2 at level 1.
    const std::vector<Case> cases = {
        {"merge", {{1, 1, 0}, {1, 1, 1}}, 0, 1, {{1, {1, 2}}}},
        {"merge across the board", {{1, 2, 1}, {1, 2, 14}}, 14, 1, {{1, {1, 3}}}},
        {"ascension", {{1, 3, 0}, {1, 3, 5}}, 0, 5, {{5, {2, 1}}}},
        {"exchange with another kind", {{1, 1, 0}, {21, 1, 1}}, 0, 1, {{0, {21, 1}}, {1, {1, 1}}}},
        {"exchange with another level", {{1, 2, 0}, {1, 1, 4}}, 0, 4, {{0, {1, 1}}, {4, {1, 2}}}},
        {"move onto an empty cell", {{1, 1, 0}}, 0, 10, {{10, {1, 1}}}},
        {"back onto its own cell", {{1, 1, 0}, {1, 1, 1}}, 0, 0, {{0, {1, 1}}, {1, {1, 1}}}},
    };
    // Declared outside both loops, so that only the very first of the 14 runs uses the fixture's
    // own start; the other 13 restart.
    bool first = true;
    for (const Case& c : cases)
        for (const bool keys : {false, true}) {
            SCOPED_TRACE(c.name + (keys ? ", by keys" : ", by the pointer"));
            StartCase(first);
            for (const Stack& s : c.stacks) Place(s.kind, s.lv, s.position);
            MakeBoard();
            if (keys) {
                CarryByKeys(c.from, c.to);
            } else {
                DragByPointer(c.from, c.to);
            }
            // Long enough for a merged stack to finish its drop of 0.3 s.
            StepSeconds(0.4);
            EXPECT_FALSE(director->isDraging);
            EXPECT_EQ(Shown(), c.after);
            EXPECT_EQ(Stored(), c.after);
        }
}

TEST_F(BoardCursorTest, TheCursorStartsOnTheFirstStackAndEscapePutsACarriedStackBack) {
    Place(1, 1, 6);
    Place(21, 1, 9);
    MakeBoard();
    EXPECT_EQ(BoardCursor::Position(), -1) << "hidden until a key asks for it";
    // The press that shows the cursor does not also move it: it appears on 6, the first occupied
    // cell, whatever the direction.
    cursor->Move(BoardCursor::Direction::Left);
    EXPECT_EQ(cursor->position(), 6);
    EXPECT_TRUE(Cell(6)->cursorMark->activeSelf());

    cursor->PickUpOrDrop();
    Step();
    // Cell 9 holds another kind, so a drop here would exchange the two stacks; putting back must
    // leave both where they were.
    CursorTo(9);
    ASSERT_TRUE(cursor->carrying());
    EXPECT_TRUE(cursor->PutBack());
    StepSeconds(0.4);
    EXPECT_FALSE(director->isDraging);
    EXPECT_EQ(Shown(), (Board{{6, {1, 1}}, {9, {21, 1}}}));
    EXPECT_EQ(Cell(6)->container->transform().localPosition(), engine::Vector3::zero());
    EXPECT_FALSE(cursor->PutBack()) << "nothing is carried any more";

    // A pointer press during a carry picks nothing up; the carry goes on by keys.
    cursor->PickUpOrDrop();
    Step();
    engine::Input::PressPointer(ScreenOf(6));
    Step();
    engine::Input::ReleasePointer(ScreenOf(6));
    Step();
    EXPECT_TRUE(cursor->carrying()) << "a release of the pointer does not end a carry by keys";

    // Called in the middle of a carry, so it has to end the director's drag as well as switch off
    // the mark.
    cursor->Hide();
    EXPECT_EQ(BoardCursor::Position(), -1);
    EXPECT_FALSE(Cell(9)->cursorMark->activeSelf());
    EXPECT_FALSE(director->isDraging);
}

}  // namespace
