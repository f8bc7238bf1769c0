/*
 * Drives a unit through actions that are entered, updated and left, with origin->TranslateAction
 * making each switch. Idle picks the nearest enemy in reach and hands it to a melee or ranged
 * attack, which falls back to idle once the target can no longer be attacked. A run follows the
 * road's points and ends in the win action. An attack works in two stages: its timer starts the
 * animation, and the animator's onAttack callback later deals the blow or launches the bullet, so
 * state set at the start must still serve then.
 */
#include "game/battle/unit_actions.h"

#include <array>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"
#include "game/battle/arc_bullet.h"
#include "game/battle/battle_soldier.h"
#include "game/battle/bullet_generator.h"
#include "game/battle/main_animator.h"
#include "game/board/battlefield.h"
#include "game/board/game_helper.h"

namespace UnitAction {
namespace {
void Play(BattleSoldier* unit, std::string_view trigger, float maxCompleteTime = -1) {
    if (MainAnimator* a = unit->mainAnimator.get()) a->TranslateAnimation(trigger, maxCompleteTime);
}
}  // namespace

void NoneAction::Enter(const ActionArgs&) {
    Play(origin, MainAnimator::Idle);
}

// --- idle
// ---------------------------------------------------------------------------------------------------

void IdleAction::Enter(const ActionArgs&) {
    Play(origin, MainAnimator::Idle);
}

// An enemy without an enemy record, or one that moves on land, can be attacked by every unit; air
// and sea enemies only by ranged ones.
bool IdleAction::CanAttack(const BattleSoldier& enemy) const {
    const ::Enemy* kind = enemy.battleUnitData().Enemy();
    if (!kind) return true;
    switch (enemy.battleUnitData().moveType()) {
        case MoveType::Land:
            return true;
        case MoveType::Air:
        case MoveType::Sea:
            return origin->battleUnitData().attackPattern() == AttackPattern::Ranged;
    }
    return true;
}

void IdleAction::Update(const ActionArgs&) {
    Game::Battle::Battlefield* battlefield = origin->battlefield();
    if (!battlefield) return;
    // The range test of GameHelper::TargetInAtkRange, with this unit's position read once: an idle figure
    // measures every enemy every frame. The nearest in one pass; on equal distances the earlier.
    const engine::Vector3 here = origin->position();
    const float range = origin->battleUnitData().atkRange;
    // Squared distances are compared with the squared range, which saves a root per enemy. With a
    // range of 3 the reach is 9, and an enemy exactly 3 away still counts.
    const float reach = range * range;
    BattleSoldier* target = nullptr;
    float nearest = 0;
    for (const engine::Ref<BattleSoldier>& ref : battlefield->Enemies()) {
        BattleSoldier* enemy = ref.get();
        if (!enemy) continue;
        const float d = (here - enemy->position()).sqrMagnitude();
        // CanAttack is part of the choice, so a near flyer that a melee unit cannot hit does not
        // hide a land enemy farther off.
        if (d <= reach && (!target || d < nearest) && CanAttack(*enemy)) {
            target = enemy;
            nearest = d;
        }
    }
    if (!target) return;
    const bool melee = origin->battleUnitData().attackPattern() == AttackPattern::Melee;
    origin->TranslateAction(melee ? UnitActionType::MeleeAttack : UnitActionType::RangedAttack,
                            ActionArgs::Target(target));
}

// --- run
// ----------------------------------------------------------------------------------------------------

void RunAction::Enter(const ActionArgs& args) {
    // RunToNext counts up before it reads a point, so -1 makes node 0 the first destination.
    runStep = -1;
    if (args.roadNodes) {
        roadNodes.assign(args.roadNodes->begin(), args.roadNodes->end());
    } else {
        // The action object is reused, so an earlier road must not remain. With no points,
        // RunToNext below completes the run at once, which is why the completion call is stored
        // before it.
        roadNodes.clear();
    }
    runTimeComplete = args.runTimeComplete;
    ownTransform = &origin->ownTransform();
    Play(origin, MainAnimator::Run);
    RunToNext();
}

void RunAction::RunToNext() {
    runStep += 1;
    if (runStep >= static_cast<int>(roadNodes.size())) {
        RunTimeComplete();
        return;
    }
    from = origin->position();
    to = roadNodes[static_cast<std::size_t>(runStep)];
    const engine::Vector3 facing = to - from;
    // A leg of no length has no direction to look in; the unit keeps its facing.
    if (facing.sqrMagnitude() <= 0) return;
    const engine::Quaternion look = engine::Quaternion::LookRotation(facing);
    // A turn still going from the last corner would write the same rotation as the new one.
    turnTween.Kill();
    // The first two legs (steps 0 and 1) snap to their direction; from step 2 on the unit turns
    // over 0.1 seconds.
    if (runStep > 1) {
        turnTween = engine::Tweens::DORotateQuaternion(*ownTransform, look, 0.1f);
    } else {
        ownTransform->SetRotation(look);
    }
}

void RunAction::CheckNextPoint() {
    const engine::Vector3 p = ownTransform->position();
    // Run does not shorten its step to end on the point, so closeness alone is not relied on;
    // either test moves the run on.
    if (Game::GameHelper::RunOver(from, to, p) || Game::GameHelper::JudgePointInRange(p, to, 0.1f))
        RunToNext();
}

void RunAction::Run() {
    CheckNextPoint();
    const engine::Vector3 p = ownTransform->position();
    // runSpeed counts tenths of a unit per second: a speed of 20 moves 2 units a second, or 0.2 in
    // a frame of 0.1 seconds.
    const engine::Vector3 step =
        (to - p).normalized() * (origin->battleUnitData().runSpeed / 10 * engine::Time::deltaTime());
    ownTransform->SetPosition(p + step);
}

void RunAction::RunTimeComplete() {
    // The caller hears of the end before the unit enters its win action.
    if (runTimeComplete) runTimeComplete();
    origin->TranslateAction(UnitActionType::Win);
}

// --- attacks
// ------------------------------------------------------------------------------------------------

void AttackAction::Enter(const ActionArgs& args) {
    if (!args.target) throw std::logic_error("an attack needs a target");
    atkTarget = args.target;
    // Exit must remove this same object and method pair, or the target would keep calling this
    // action.
    args.target->onDie().Add({this, &AttackAction::OnTargetDie});
    atkInterval = 1 / origin->battleUnitData().atkSpeed;
    // The timer starts full, so the first Update attacks without waiting. An atkSpeed of 2 gives
    // an interval of 0.5 seconds.
    atkTimer = atkInterval;
    damageInfo = DamageInfo{origin->battleUnitData().atk};
    mainAnimator = origin->mainAnimator.get();
    faced_ = false;
}

void AttackAction::Update(const ActionArgs&) {
    atkTimer += engine::Time::deltaTime();
    if (atkInterval <= atkTimer) {
        // The time beyond the interval is dropped: with an interval of 0.5 and frames of 0.2
        // seconds, attacks come 0.6 seconds apart.
        atkTimer = 0;
        Attack();
    }
    // Read after Attack, which may have given up the target and cleared it.
    if (BattleSoldier* target = atkTarget.get()) {
        const engine::Vector3 dir = target->position() - origin->position();
        if (dir.sqrMagnitude() > 0 && (!faced_ || !(dir == facing_))) {
            origin->FaceDirection(dir);
            facing_ = dir;
            faced_ = true;
        }
    }
}

void AttackAction::Exit(const ActionArgs&) {
    if (BattleSoldier* target = atkTarget.get()) target->onDie().Remove({this, &AttackAction::OnTargetDie});
}

void AttackAction::SwitchTarget() {
    // The switch comes before the reset, so that an Exit run by it still finds the target to
    // unsubscribe from.
    origin->TranslateAction(UnitActionType::Idle);
    atkTarget.reset();
}

void AttackAction::PlayAttackAnimation() {
    // The interval is the clip's time limit: a clip of 1 second at an interval of 0.5 plays at
    // double speed, so that it ends before the next attack.
    if (mainAnimator) mainAnimator->TranslateAnimation(MainAnimator::Attack, atkInterval);
}

// Checks the target anew for each attack. On false the unit has already been sent to idle and the
// target cleared, so the caller must stop there.
bool AttackAction::BeginAttack() {
    BattleSoldier* target = atkTarget.get();
    if (!target || !target->CanAttack() || !Game::GameHelper::TargetInAtkRange(*origin, *target)) {
        SwitchTarget();
        return false;
    }
    // AoeAttack centres on this stored point, not on the target itself.
    enemyPosition = target->position();
    return true;
}

void AttackAction::OnAttack(BattleSoldier* soldier) {
    if (origin->battleUnitData().attackType() == AttackType::Aoe) {
        AoeAttack();
    } else {
        SingleAttack(soldier);
    }
}

void AttackAction::SingleAttack(BattleSoldier* soldier) {
    if (soldier) soldier->Defence(damageInfo);
}

void AttackAction::AoeAttack() {
    // DamageRange is the width of the area: a value of 3 gives a radius of 1.5.
    const float radius = origin->battleUnitData().Soldier()->DamageRange * 0.5f;
    std::array<engine::Collider*, 128> hits;
    const int count = engine::Physics::OverlapSphereNonAlloc(enemyPosition, radius, hits);
    for (int i = 0; i < count; ++i) {
        BattleSoldier* unit = hits[static_cast<std::size_t>(i)]->owner<BattleSoldier>();
        // Colliders that belong to no unit are passed over, and only units of the Escaper type are
        // hurt.
        if (unit && unit->soldierType() == SoldierType::Escaper) unit->Defence(damageInfo);
    }
}

void MeleeAttackAction::Attack() {
    if (!BeginAttack()) return;
    // Installed before the animation is asked for, so that a unit without an attack clip (whose callback
    // runs at once) hits with this attack rather than the previous one.
    if (mainAnimator) mainAnimator->onAttack = {this, &MeleeAttackAction::OnAttackEvent};
    PlayAttackAnimation();
}

void RangedAttackAction::Attack() {
    if (!BeginAttack()) return;
    // Set before the animation starts, as in the melee attack. Here the callback only launches the
    // bullet; OnBulletHit is called on its hit.
    if (mainAnimator) mainAnimator->onAttack = {this, &RangedAttackAction::LaunchBullet};
    PlayAttackAnimation();
}

void RangedAttackAction::LaunchBullet() {
    // Time may have passed since BeginAttack, so the target is looked up again and may be gone.
    BattleSoldier* target = atkTarget.get();
    if (!target) return;
    Bullets::BulletGenerator* generator = Bullets::BulletGenerator::Instance();
    const ::Soldier* soldier = origin->battleUnitData().Soldier();
    if (!generator || !soldier) return;
    Bullets::BulletBase* bullet = generator->GenerationBullet(*soldier);
    auto* arc = dynamic_cast<Bullets::ArcBullet*>(bullet);
    if (!arc) {
        engine::Log::Error("the projectile of '" + soldier->Name + "' is not an arc projectile");
        generator->RecycleBullet(bullet);
        return;
    }
    // Comes before the start point is read, since turning the unit can move its attack point.
    origin->ApplyFacing();
    const engine::Vector3 start =
        origin->attackPoint ? origin->attackPoint->position() : origin->ownTransform().position();
    arc->Init(start, target->position(), 20, 1);
    arc->onHit().Add({this, &RangedAttackAction::OnBulletHit});
    arc->WatchTarget(*target);
}

// --- win and die
// --------------------------------------------------------------------------------------------

void WinAction::Enter(const ActionArgs&) {
    Play(origin, MainAnimator::Victory);
}

void DieAction::Enter(const ActionArgs&) {
    if (MainAnimator* a = origin->mainAnimator.get()) {
        // Set before the animation, because a unit without a death clip gets the callback at once.
        // Without an animator nothing would call it, so the unit is recycled directly.
        a->onDie = {origin, &BattleSoldier::Recycle};
        a->TranslateAnimation(MainAnimator::Die);
    } else {
        origin->Recycle();
    }
}

}  // namespace UnitAction
