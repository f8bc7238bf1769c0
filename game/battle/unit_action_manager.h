#pragma once

#include <memory>

#include "game/battle/unit_action_type.h"

class BattleSoldier;

namespace UnitAction {

class BaseAction;

// Hands out each unit's action objects: made on the first request for a type and reused for the rest of
// the unit's life, through all its pooled uses. The objects live in the unit, so they go with it.
class UnitActionManager {
public:
    static BaseAction* GetUnitAction(BattleSoldier* heroBase, UnitActionType type);
    // A new action of the class configured for `state`; an unconfigured type is logged and gets an idle
    // action.
    static std::unique_ptr<BaseAction> GenerationUnitAction(BattleSoldier* battleSoldier,
                                                            UnitActionType state);
};

}  // namespace UnitAction
