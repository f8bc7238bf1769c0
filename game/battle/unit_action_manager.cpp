/*
 * Turns an action type into the object that carries it out for a given unit. Requests go through
 * GetUnitAction, which fills the unit's own slot the first time and returns the same object
 * afterwards; GenerationUnitAction does the construction from a table indexed by the type's value.
 * Nothing is kept outside the unit's slots, and both methods fall back to idle for a type outside
 * the table.
 */
#include "game/battle/unit_action_manager.h"

#include "engine/core/log.h"
#include "game/battle/battle_soldier.h"
#include "game/battle/unit_actions.h"

namespace UnitAction {
namespace {

using Factory = std::unique_ptr<BaseAction> (*)(BattleSoldier*);

template <class T>
std::unique_ptr<BaseAction> Make(BattleSoldier* unit) {
    return std::make_unique<T>(unit);
}

// The action class of each type, by the type's value.
constexpr Factory actionConfigDict[UnitActionTypeCount] = {
    &Make<NoneAction>,        &Make<IdleAction>, &Make<RunAction>, &Make<RangedAttackAction>,
    &Make<MeleeAttackAction>, &Make<WinAction>,  &Make<DieAction>,
};

}  // namespace

std::unique_ptr<BaseAction> UnitActionManager::GenerationUnitAction(BattleSoldier* battleSoldier,
                                                                    UnitActionType state) {
    const auto index = static_cast<int>(state);
    if (index < 0 || index >= UnitActionTypeCount) {
        engine::Log::Error("generation none action !!! " + std::to_string(index));
        return std::make_unique<IdleAction>(battleSoldier);
    }
    return actionConfigDict[index](battleSoldier);
}

BaseAction* UnitActionManager::GetUnitAction(BattleSoldier* heroBase, UnitActionType type) {
    if (!heroBase) return nullptr;
    const auto index = static_cast<int>(type);
    if (index < 0 || index >= UnitActionTypeCount) {
        // Not kept: an unknown type has no slot of its own.
        static_cast<void>(GenerationUnitAction(heroBase, type));
        return GetUnitAction(heroBase, UnitActionType::Idle);
    }
    // A reference, so the new object lands in the unit itself; the caller gets a borrowed pointer.
    std::unique_ptr<BaseAction>& slot = heroBase->actions_[static_cast<std::size_t>(index)];
    if (!slot) slot = GenerationUnitAction(heroBase, type);
    return slot.get();
}

}  // namespace UnitAction
