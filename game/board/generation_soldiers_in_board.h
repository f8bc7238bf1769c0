#pragma once

#include <functional>
#include <memory>

#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "game/config/records/soldier_data.h"

class SoldierStore;

namespace Game {
class SoldierPlaceHolder;
}

namespace Game::Battle {

// The arrival of a newly obtained soldier: it flies from the interface (the recruit button, a card) into
// the first free board cell, where its figures are then created. The placement is stored before the flight
// starts, so a second arrival during the flight picks the next cell.
class GenerationSoldiersInBoard {
public:
    explicit GenerationSoldiersInBoard(std::shared_ptr<SoldierData> soldierData);

    std::shared_ptr<SoldierData> soldierData;
    SoldierStore* soldierStore;

    // `from` is a point in the interface camera's world space; `onComplete` may be empty. False (logged)
    // when no cell is free or the placement could not be stored. The placement is an action of its own, or
    // part of the action that is open (a recruit); the flight starts once that action is stored.
    bool ToBoard(engine::Vector3 from, std::function<void()> onComplete = {});
    // The cell with the lowest board position that has no placement in the store; null when none is free.
    Game::SoldierPlaceHolder* GetEmptyHolder() const;
    // The collect effect waits 0.3 s, then jumps to `to` (power 2, one jump, 0.5 s); then it is recycled
    // and `onComplete` runs.
    static engine::Sequence PlayAnimation(engine::Vector3 from, engine::Vector3 to,
                                          std::function<void()> onComplete);
};

}  // namespace Game::Battle
