/*
 * Two stacks merge when kind and level match; from level 3 up, the kind must also have an
 * ascension.
 */
#include "game/board/merge_manager.h"

namespace Game {

bool MergeManager::CanMerge(const SoldierData& targetData, const SoldierData& srcData) {
    if (targetData.Lv >= 3) {
        const Soldier* kind = targetData.Soldier();
        if (!kind || kind->AscensionId <= 0) return false;
    }
    return targetData.Lv == srcData.Lv && targetData.SoldierId == srcData.SoldierId;
}

}  // namespace Game
