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

Game::Battle::Battlefield* BattleSoldier::battlefield() const {
    return battlefield_.get();
}

void BattleSoldier::Awake() {
    ownTransform_ = &transform();
}

BattleSoldier::PositionKey BattleSoldier::KeyNow() const {
    PositionKey key;
    key.local = ownTransform_->localPosition();
    key.parent = ownTransform_->parent();
    if (key.parent) {
        key.parentLocal = key.parent->localPosition();
        key.grandParent = key.parent->parent();
    }
    return key;
}

engine::Vector3 BattleSoldier::RefreshPosition(std::int64_t frame) const {
    const PositionKey now = KeyNow();
    const bool same = positionFrame_ >= 0 && now.parent == positionKey_.parent &&
                      now.local == positionKey_.local && now.grandParent == positionKey_.grandParent &&
                      now.parentLocal == positionKey_.parentLocal;
    if (!same) {
        cachedPosition_ = ownTransform_->position();
        parentRotation_ = now.parent ? now.parent->rotation() : engine::Quaternion::identity();
    }
    positionKey_ = now;
    positionFrame_ = frame;
    return cachedPosition_;
}

void BattleSoldier::MovedTo(engine::Vector3 world) {
    ownTransform_->SetPosition(world);
    cachedPosition_ = world;
    const PositionKey key = KeyNow();
    if (key.parent != positionKey_.parent || key.grandParent != positionKey_.grandParent ||
        !(key.parentLocal == positionKey_.parentLocal) || positionFrame_ < 0)
        parentRotation_ = key.parent ? key.parent->rotation() : engine::Quaternion::identity();
    positionKey_ = key;
    positionFrame_ = engine::Time::frameCount();
}

void BattleSoldier::FaceDirection(engine::Vector3 direction) {
    if (direction.sqrMagnitude() <= 0) return;
    position();  // brings the holder's rotation up to date
    ownTransform_->SetLocalRotation(engine::Quaternion::Inverse(parentRotation_) *
                                    engine::Quaternion::LookRotation(direction));
}

void BattleSoldier::Setup(const BattleUnitData& battleUnitData, Game::Battle::Battlefield* battlefield,
                          ::SoldierType type) {
    battleUnitData_ = battleUnitData;
    battlefield_ = battlefield;
    soldierType_ = type;
    if (soldierStatusBar) soldierStatusBar->Setup(battleUnitData_);
    onDie_.Clear();
}

void BattleSoldier::TranslateAction(UnitAction::UnitActionType actionType,
                                    const UnitAction::ActionArgs& args) {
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

void BattleSoldier::Win() {
    TranslateAction(UnitAction::UnitActionType::Win);
}

void BattleSoldier::Die() {
    TranslateAction(UnitAction::UnitActionType::Die);
}

void BattleSoldier::Recycle() {
    ++deathCount_;
    onDie_.Invoke(*this);
}
