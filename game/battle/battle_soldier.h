#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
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

    // The unit's world position. It is read many times a frame (every idle figure measures every enemy), so
    // it is kept: within a frame as it is, across frames while neither the unit nor its holder has moved
    // (their local positions and parents are the same; the cells, the board and the map stay put). Code that
    // moves a unit within a frame calls MovedTo or InvalidatePosition.
    engine::Vector3 position() const { return position(engine::Time::frameCount()); }
    // The same, for callers that read many positions in one frame and pass the frame's number.
    engine::Vector3 position(std::int64_t frame) const {
        return positionFrame_ == frame ? cachedPosition_ : RefreshPosition(frame);
    }
    void InvalidatePosition() { positionFrame_ = -1; }
    // Moves the unit to a world position and keeps it as the unit's position.
    void MovedTo(engine::Vector3 world);
    // Turns the unit to look along `direction` (world space), as Transform::LookAt does.
    void FaceDirection(engine::Vector3 direction);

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
    struct PositionKey {
        const engine::Transform* parent = nullptr;
        const engine::Transform* grandParent = nullptr;
        engine::Vector3 local, parentLocal;
    };
    PositionKey KeyNow() const;
    engine::Vector3 RefreshPosition(std::int64_t frame) const;
    mutable engine::Vector3 cachedPosition_;
    mutable std::int64_t positionFrame_ = -1;
    mutable PositionKey positionKey_;
    // The holder's world rotation, taken with the position: the holders of units do not turn.
    mutable engine::Quaternion parentRotation_;
};
