#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "game/battle/battle_unit_data.h"
#include "game/battle/unit_action_type.h"
#include "game/config/records/config_enums.h"

class MainAnimator;
class SoldierStatusBar;
class GeneratorJob;
namespace Game::Battle {
class Battlefield;
}
namespace UnitAction {
class BaseAction;
class UnitActionManager;
}  // namespace UnitAction

// A figure on the battlefield: an own figure standing in a board cell, or an enemy walking a road. It is a
// pooled object made from a unit template; each use starts with Setup and runs one action at a time.
// Only enemies take damage.
class BattleSoldier : public engine::Component {
public:
    BattleSoldier();
    ~BattleSoldier() override;

    // Set in the template.
    engine::Ref<MainAnimator> mainAnimator;
    // Where projectiles start; may be absent (then the unit's own position).
    engine::Ref<engine::Transform> attackPoint;
    // The hit-point bar; may be absent.
    engine::Ref<SoldierStatusBar> soldierStatusBar;

    Game::Battle::Battlefield* battlefield() const;
    engine::Transform& ownTransform() const { return *ownTransform_; }
    BattleUnitData& battleUnitData() { return battleUnitData_; }
    const BattleUnitData& battleUnitData() const { return battleUnitData_; }
    ::SoldierType soldierType() const { return soldierType_; }
    // Raised, with this unit, when its dying is over.
    engine::Event<BattleSoldier&>& onDie() { return onDie_; }
    UnitAction::BaseAction* currentAction() const { return currentAction_; }

    // The unit's world position (kept by its transform while nothing above it moves: every idle figure
    // measures every enemy every frame).
    engine::Vector3 position() const { return ownTransform_->position(); }
    // Turns the unit to look along `direction` (world space), as Transform::LookAt does. The turn shows only
    // as the figure's side and the way it lunges, so a turn too small to see is held back (a figure follows
    // a walking target a hair's breadth a frame); ApplyFacing brings it in.
    void FaceDirection(engine::Vector3 direction);
    // Turns the unit to the direction it was last asked to face, if that turn is held back: what reads where
    // the turned unit's parts are (the attack point) calls it first, so it finds them as if every turn had
    // been made at once.
    void ApplyFacing();

    // Takes the stats for this use (a copy: every unit has its own), shows a full, hidden bar and drops
    // every listener of the previous use.
    void Setup(const BattleUnitData& battleUnitData, Game::Battle::Battlefield* battlefield,
               ::SoldierType type);
    // Leaves the current action and enters this unit's action of `actionType`, both with `args`.
    void TranslateAction(UnitAction::UnitActionType actionType,
                         const UnitAction::ActionArgs& args = UnitAction::ActionArgs::None());
    // Whether the unit can still be attacked: it has hit points left.
    bool CanAttack() const { return battleUnitData_.hp > 0; }
    // One frame of the current action; the battlefield calls it.
    virtual void OnUpdate();
    // Ask the processor for what OnUpdate reads: this object, then (once it is in) the transform and the
    // current action. For the battlefield's walk over its units.
    void Prefetch() const {
        const char* at = reinterpret_cast<const char*>(this);
        for (int line = 0; line < 6; ++line) __builtin_prefetch(at + 64 * line);
    }
    void PrefetchParts() const;
    // One hit: nothing once the unit is down; else the hit points drop by the damage (at most what is
    // left) and the unit dies at 0.
    void Defence(const DamageInfo& damageInfo);
    void ReduceHp(int damage);
    void CheckVitalSigns();
    virtual void Win();
    virtual void Die();
    // The end of the dying: raises onDie.
    void Recycle();
    // How many times the unit's dying has ended (onDie raised) in its life.
    std::uint32_t deathCount() const { return deathCount_; }

    // The wave that spawned this enemy, kept alive for as long as the enemy may still report its death.
    std::shared_ptr<GeneratorJob> spawnJob;

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void Awake() override;

    UnitAction::BaseAction* currentAction_ = nullptr;

private:
    friend class UnitAction::UnitActionManager;
    // The unit's action objects by type, made on first use and kept for the unit's life.
    std::array<std::unique_ptr<UnitAction::BaseAction>, UnitAction::UnitActionTypeCount> actions_;

    engine::Ref<Game::Battle::Battlefield> battlefield_;
    engine::Transform* ownTransform_ = nullptr;
    BattleUnitData battleUnitData_;
    ::SoldierType soldierType_ = ::SoldierType::Escaper;
    engine::Event<BattleSoldier&> onDie_;
    std::uint32_t deathCount_ = 0;
    engine::Vector3 heldFacing_;
    bool facingHeld_ = false;
    // The last turn made and the unit direction it faces.
    engine::Quaternion madeTurn_;
    engine::Vector3 madeFacing_ = engine::Vector3::forward();
};
