#include "game/battle/battle_soldier.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/battle/generator_job.h"
#include "game/battle/soldier_status_bar.h"
#include "game/battle/unit_action_manager.h"
#include "game/battle/unit_actions.h"
#include "game/board/battlefield.h"

BattleSoldier::BattleSoldier() = default;
BattleSoldier::~BattleSoldier() = default;

Game::Battle::Battlefield* BattleSoldier::battlefield() const { return battlefield_.get(); }

void BattleSoldier::Awake() { ownTransform_ = &transform(); }

engine::Vector3 BattleSoldier::position() const {
    const std::int64_t frame = engine::Time::frameCount();
    if (positionFrame_ != frame) {
        cachedPosition_ = ownTransform_->position();
        positionFrame_ = frame;
    }
    return cachedPosition_;
}

void BattleSoldier::Setup(const BattleUnitData& battleUnitData, Game::Battle::Battlefield* battlefield,
                          ::SoldierType type) {
    battleUnitData_ = battleUnitData;
    battlefield_ = battlefield;
    soldierType_ = type;
    if (soldierStatusBar) soldierStatusBar->Setup(battleUnitData_);
    onDie_.Clear();
}

void BattleSoldier::TranslateAction(UnitAction::UnitActionType actionType, const UnitAction::ActionArgs& args) {
    if (currentAction_) currentAction_->Exit(args);
    currentAction_ = UnitAction::UnitActionManager::GetUnitAction(this, actionType);
    if (currentAction_) currentAction_->Enter(args);
}

void BattleSoldier::OnUpdate() {
    if (currentAction_) currentAction_->Update(UnitAction::ActionArgs::None());
}

void BattleSoldier::Defence(const DamageInfo& damageInfo) {
    if (battleUnitData_.hp <= 0) return;
    ReduceHp(damageInfo.damage);
    CheckVitalSigns();
    // Built on the stack: the line is written on every hit and must cost nothing when the log is off.
    char line[32] = "hp -> ";
    auto [end, ec] = std::to_chars(line + 6, line + sizeof(line), battleUnitData_.hp);
    engine::Log::Debug(std::string_view(line, static_cast<std::size_t>(end - line)));
}

void BattleSoldier::ReduceHp(int damage) {
    const int applied = std::min(damage, battleUnitData_.hp);
    battleUnitData_.hp -= applied;
    if (soldierStatusBar) soldierStatusBar->ReduceHp(static_cast<float>(applied));
}

void BattleSoldier::CheckVitalSigns() {
    if (battleUnitData_.hp <= 0) Die();
}

void BattleSoldier::Win() { TranslateAction(UnitAction::UnitActionType::Win); }

void BattleSoldier::Die() { TranslateAction(UnitAction::UnitActionType::Die); }

void BattleSoldier::Recycle() { onDie_.Invoke(*this); }
