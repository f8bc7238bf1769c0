#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/math/vector3.h"

class BattleSoldier;

namespace UnitAction {

enum class UnitActionType : std::int32_t {
    None = 0,
    Idle = 1,
    Run = 2,
    RangedAttack = 3,
    MeleeAttack = 4,
    Win = 5,
    Die = 6,
};
inline constexpr int UnitActionTypeCount = 7;

// What an action is entered, updated and left with. Attacks take their target; a run takes the road's
// node positions and the call for its end (may be empty); the other actions take nothing.
struct ActionArgs {
    BattleSoldier* target = nullptr;
    const std::vector<engine::Vector3>* roadNodes = nullptr;
    engine::Delegate<void()> runTimeComplete;

    static ActionArgs Target(BattleSoldier* target) {
        ActionArgs a;
        a.target = target;
        return a;
    }
    static ActionArgs Road(const std::vector<engine::Vector3>* nodes, engine::Delegate<void()> onComplete) {
        ActionArgs a;
        a.roadNodes = nodes;
        a.runTimeComplete = onComplete;
        return a;
    }
    // The empty argument list.
    static const ActionArgs& None() {
        static const ActionArgs none;
        return none;
    }
};

}  // namespace UnitAction
