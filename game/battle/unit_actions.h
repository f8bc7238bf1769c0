#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "game/battle/battle_unit_data.h"
#include "game/battle/unit_action_type.h"

class BattleSoldier;
class MainAnimator;
namespace engine {
class Transform;
}
namespace Bullets {
class BulletBase;
}

namespace UnitAction {

// What a unit does, frame by frame. A unit runs one action at a time; BattleSoldier::TranslateAction
// leaves one and enters the next.
class BaseAction {
public:
    explicit BaseAction(BattleSoldier* origin) : origin(origin) {}
    virtual ~BaseAction() = default;
    BaseAction(const BaseAction&) = delete;
    BaseAction& operator=(const BaseAction&) = delete;

    virtual void Enter(const ActionArgs& args) = 0;
    virtual void Update(const ActionArgs& args) = 0;
    virtual void Exit(const ActionArgs& args) = 0;

    BattleSoldier* owner() const { return origin; }

protected:
    BattleSoldier* origin;
};

// Stands still, plays "Idle" and looks for nobody (a dragged figure).
class NoneAction : public BaseAction {
public:
    using BaseAction::BaseAction;
    void Enter(const ActionArgs& args) override;
    void Update(const ActionArgs& args) override {}
    void Exit(const ActionArgs& args) override {}
};

// An own figure waiting for an enemy in range: the nearest attackable one (the earlier spawned on equal
// distances) is attacked in melee or from range, by the figure's attack pattern.
class IdleAction : public BaseAction {
public:
    using BaseAction::BaseAction;
    void Enter(const ActionArgs& args) override;
    void Update(const ActionArgs& args) override;
    void Exit(const ActionArgs& args) override {}
    // Land enemies by anyone; air and sea enemies by ranged figures only.
    bool CanAttack(const BattleSoldier& enemy) const;
};

// Walks a road node by node and reports the end of the road.
class RunAction : public BaseAction {
public:
    using BaseAction::BaseAction;
    void Enter(const ActionArgs& args) override;
    void Update(const ActionArgs& args) override { Run(); }
    void Exit(const ActionArgs& args) override {}

    void RunToNext();
    void Run();
    void CheckNextPoint();
    void RunTimeComplete();

    int runStep = -1;
    std::vector<engine::Vector3> roadNodes;
    engine::Transform* ownTransform = nullptr;
    engine::Delegate<void()> runTimeComplete;
    engine::Vector3 from, to;

private:
    engine::Tween turnTween;
};

// Attacking one target at 1 / atkSpeed intervals; the hit itself comes from the attack animation's event.
class AttackAction : public BaseAction {
public:
    using BaseAction::BaseAction;
    void Enter(const ActionArgs& args) override;
    void Update(const ActionArgs& args) override;
    void Exit(const ActionArgs& args) override;
    // Back to idle, forgetting the target (the target died, left the range or is gone).
    virtual void SwitchTarget();
    virtual void Attack() = 0;

    void PlayAttackAnimation();
    void OnAttack(BattleSoldier* soldier);
    void SingleAttack(BattleSoldier* soldier);
    void AoeAttack();

    float atkTimer = 0;
    float atkInterval = 0;
    engine::Ref<BattleSoldier> atkTarget;
    DamageInfo damageInfo;
    MainAnimator* mainAnimator = nullptr;
    engine::Vector3 enemyPosition;

private:
    // The direction the unit was last turned to: the turn is skipped while it stays the same.
    engine::Vector3 facing_;
    bool faced_ = false;

public:
protected:
    // The first steps of every attack: false (and back to idle) when the target is gone, down or out of
    // range; else the target's position is recorded and the attack animation plays.
    bool BeginAttack();

private:
    void OnTargetDie(BattleSoldier& target) { SwitchTarget(); }
};

// Damage at the attack animation's hit moment, to the target the action has then.
class MeleeAttackAction : public AttackAction {
public:
    using AttackAction::AttackAction;
    void Attack() override;

private:
    void OnAttackEvent() { OnAttack(atkTarget.get()); }
};

// A projectile launched at the attack animation's release moment; damage when it lands.
class RangedAttackAction : public AttackAction {
public:
    using AttackAction::AttackAction;
    void Attack() override;
    void LaunchBullet();

private:
    void OnBulletHit() { OnAttack(atkTarget.get()); }
};

// Plays "Victory" until something else is asked of the unit.
class WinAction : public BaseAction {
public:
    using BaseAction::BaseAction;
    void Enter(const ActionArgs& args) override;
    void Update(const ActionArgs& args) override {}
    void Exit(const ActionArgs& args) override {}
};

// Plays "Die"; the unit's Recycle runs at the animation's death moment.
class DieAction : public BaseAction {
public:
    using BaseAction::BaseAction;
    void Enter(const ActionArgs& args) override;
    void Update(const ActionArgs& args) override {}
    void Exit(const ActionArgs& args) override {}
};

}  // namespace UnitAction
