#pragma once

#include "engine/math/vector3.h"

class BattleSoldier;

namespace Game {

// The ground under the pointer, and geometric tests shared by the board and the battle.
class GameHelper {
public:
    // The first hit, in the order the ray query reports them, of a ray from the main camera through the
    // pointer on an object of the layer "Plane". No such hit leaves (0, 0, 0); the answer is false exactly
    // when `position` is (0, 0, 0).
    static bool TryGetMouseRayPosition(engine::Vector3& position);
    // The squared distance between the points is at most range². Inline, as RunOver: every walking enemy
    // and every projectile asks each frame.
    static bool JudgePointInRange(engine::Vector3 p1, engine::Vector3 p2, float range) {
        return (p1 - p2).sqrMagnitude() <= range * range;
    }
    // The two units stand within the first one's attack range.
    static bool TargetInAtkRange(const BattleSoldier& battleSoldier, const BattleSoldier& atkTarget);
    // `p` lies beyond `to` as seen when travelling from `from` to `to`.
    static bool RunOver(engine::Vector3 from, engine::Vector3 to, engine::Vector3 p) {
        return engine::Vector3::Dot(to - from, p - to) > 0;
    }
};

}  // namespace Game
