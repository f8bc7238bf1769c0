#include "game/board/game_helper.h"

#include "game/battle/battle_soldier.h"

namespace Game {

bool GameHelper::JudgePointInRange(engine::Vector3 p1, engine::Vector3 p2, float range) {
    return (p1 - p2).sqrMagnitude() <= range * range;
}

bool GameHelper::TargetInAtkRange(const BattleSoldier& battleSoldier, const BattleSoldier& atkTarget) {
    return JudgePointInRange(battleSoldier.position(), atkTarget.position(),
                             battleSoldier.battleUnitData().atkRange);
}

bool GameHelper::RunOver(engine::Vector3 from, engine::Vector3 to, engine::Vector3 p) {
    return engine::Vector3::Dot(to - from, p - to) > 0;
}

}  // namespace Game
