#pragma once

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/math/vector2.h"
#include "game/board/soldier_place_holder.h"
#include "game/board/touch_operation_director.h"
#include "tests/game/battle/battle_fixture.h"

namespace mf::test {

// The board of map 1 (4 × 4 cells, 0.9 apart) with the pointer director, driven through the pointer model
// as a player's finger drives it.
class BoardTest : public BattleTest {
protected:
    void MakeBoard() {
        field = MakeMap(1);
        ASSERT_NE(field, nullptr);
        director = engine::GameObject::Create("Director")->AddComponent<Game::TouchOperationDirector>();
        Step();
    }
    Game::SoldierPlaceHolder* Cell(int i) { return field->FindPlaceHolder(i); }
    // Where a world point is on the screen.
    engine::Vector2 Screen(engine::Vector3 world) {
        const engine::Vector3 p = cameras->mainCamera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    engine::Vector2 ScreenOf(int cell) { return Screen(Cell(cell)->transform().position()); }
    // Press on one cell, move over the other (through a point between, so a drag onto the same cell moves
    // away and back), release there.
    void Drag(int from, engine::Vector2 to) {
        const engine::Vector2 start = ScreenOf(from);
        engine::Input::PressPointer(start);
        Step();
        engine::Input::MovePointer((start + to) * 0.5f + engine::Vector2(40, 40));
        Step();
        engine::Input::MovePointer(to);
        Step();
        engine::Input::ReleasePointer(to);
        Step();
    }
    void Drag(int from, int to) { Drag(from, ScreenOf(to)); }
    // A table's next case: a new run (the first case has the fixture's own) with no soldier in the store.
    void StartCase(bool& first) {
        if (!first) {
            Restart();
            SetUp();
        }
        first = false;
        Store().RemoveAllSoldiers();
        Store().RemoveAllFightSoldiers();
    }

    Game::Battle::Battlefield* field = nullptr;
    Game::TouchOperationDirector* director = nullptr;
};

}  // namespace mf::test
