#pragma once

#include "engine/math/vector3.h"

class BattleSoldier;

namespace Game {

// Geometric tests shared by the board and the battle.
class GameHelper {
public:
    // The squared distance between the points is at most range².
    static bool JudgePointInRange(engine::Vector3 p1, engine::Vector3 p2, float range);
    // The two units stand within the first one's attack range.
    static bool TargetInAtkRange(const BattleSoldier& battleSoldier, const BattleSoldier& atkTarget);
    // `p` lies beyond `to` as seen when travelling from `from` to `to`.
    static bool RunOver(engine::Vector3 from, engine::Vector3 to, engine::Vector3 p);
};

}  // namespace Game
