#pragma once

#include "game/config/records/soldier_data.h"

namespace Game {

// The merge rule: a stack can take another of the same kind and level unless it is at its level cap.
class MergeManager {
public:
    static bool CanMerge(const SoldierData& targetData, const SoldierData& srcData);
};

}  // namespace Game
