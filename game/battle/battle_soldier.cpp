#include "game/battle/battle_soldier.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

namespace {
// Turns below this angle are not seen (a figure's lunge of 0.35 moves sideways by 0.003 units), and neither
// is a turn that keeps the figure on its side of the screen.
constexpr float kSeenTurnCos = 0.99996f;  // cos 0.5°

bool FacesLeft(engine::Vector3 direction, float length) {
    return direction.x < -0.01f * length;  // as FigurePose mirrors the figure
}
}  // namespace

void BattleSoldier::FaceDirection(engine::Vector3 direction) {
    const float squared = direction.sqrMagnitude();
    if (squared <= 0) return;
    heldFacing_ = direction;
    facingHeld_ = true;
    // Against the turn last made, unless something else has turned the unit since.
    const bool turnedElsewhere = !(ownTransform_->localRotation() == madeTurn_);
    const float along = engine::Vector3::Dot(madeFacing_, direction);
    const bool seen = turnedElsewhere || along <= 0 || along * along < kSeenTurnCos * kSeenTurnCos * squared ||
                      FacesLeft(madeFacing_, 1) != FacesLeft(direction, std::sqrt(squared));
    if (seen) ApplyFacing();
}

void BattleSoldier::ApplyFacing() {
    if (!facingHeld_) return;
    facingHeld_ = false;
    const engine::Transform* holder = ownTransform_->parent();
    const engine::Quaternion holderRotation = holder ? holder->rotation() : engine::Quaternion::identity();
    ownTransform_->SetLocalRotation(engine::Quaternion::Inverse(holderRotation) *
                                    engine::Quaternion::LookRotation(heldFacing_));
    madeTurn_ = ownTransform_->localRotation();
    madeFacing_ = heldFacing_.normalized();
}

void BattleSoldier::Setup(const BattleUnitData& battleUnitData, Game::Battle::Battlefield* battlefield,
                          ::SoldierType type) {
    battleUnitData_ = battleUnitData;
    battlefield_ = battlefield;
    soldierType_ = type;
    facingHeld_ = false;  // a turn of the unit's last use
    if (soldierStatusBar) soldierStatusBar->Setup(battleUnitData_);
    onDie_.Clear();
    // Every own figure may attack an enemy (each listens for its death), and its wave listens too.
    if (battlefield && type == ::SoldierType::Escaper) onDie_.Reserve(battlefield->attackSoldiers.size() + 1);
}

void BattleSoldier::TranslateAction(UnitAction::UnitActionType actionType,
                                    const UnitAction::ActionArgs& args) {
    if (currentAction_) currentAction_->Exit(args);
    currentAction_ = UnitAction::UnitActionManager::GetUnitAction(this, actionType);
    if (currentAction_) currentAction_->Enter(args);
}

void BattleSoldier::PrefetchParts() const {
    ownTransform_->Prefetch();
    if (currentAction_) {
        const char* at = reinterpret_cast<const char*>(currentAction_);
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 128);
    }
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
