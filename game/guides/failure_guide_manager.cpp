/*
 * Picks advice after a lost level by filtering a fixed catalogue by the player's chapter and
 * level. In the first chapter TryShowGuide makes sure the hero upgrade advice is there; later the
 * list goes through a random choice. IsGuideEnable links that rule to RecordGuideStatus.
 */
#include "game/guides/failure_guide_manager.h"

#include <algorithm>

#include "game/foundation/collection_helper.h"
#include "game/guides/guide_keys.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/user_data_store.h"

namespace Guides {

FailureGuideManager::FailureGuideManager()
    : configModels{{FailureGuideType::UpgradeHeroes, "Enhance your soldiers.", 1, 1},
                   {FailureGuideType::AdjustFormation, "Adjust your formation.", 1, 1}} {}

const FailureGuideModel* FailureGuideManager::CatalogueModel(FailureGuideType type) const {
    // The pointer leads into the constant catalogue, so it stays valid as long as the manager.
    auto it = std::find_if(configModels.begin(), configModels.end(),
                           [type](const FailureGuideModel& m) { return m.type == type; });
    return it == configModels.end() ? nullptr : &*it;
}

std::vector<FailureGuideModel> FailureGuideManager::GetGuideModels(int num) {
    const UserDataStore* player = UserDataStore::Instance();
    std::vector<FailureGuideModel> models;
    for (const FailureGuideModel& m : configModels)
        if (player->CurrentChapter >= m.chapterLimit && player->CurrentLevel >= m.levelLimit)
            models.push_back(m);
    // Capped by the whole catalogue, not the filtered list: with two entries, a request for 3
    // becomes 2.
    num = std::min(num, static_cast<int>(configModels.size()));
    if (TryShowGuide(models)) return models;
    return CollectionHelper::GetRandomValues(models, num);
}

bool FailureGuideManager::TryShowGuide(std::vector<FailureGuideModel>& models) {
    if (UserDataStore::Instance()->CurrentChapter > 1) return false;
    const bool hasFirst = std::any_of(models.begin(), models.end(), [](const FailureGuideModel& m) {
        return m.type == FailureGuideType::UpgradeHeroes;
    });
    if (!hasFirst) {
        // The last entry makes room, so the list keeps its length; an empty list grows to one.
        if (!models.empty()) models.pop_back();
        if (const FailureGuideModel* first = CatalogueModel(FailureGuideType::UpgradeHeroes))
            models.push_back(*first);
    }
    IsGuideEnable = true;
    return true;
}

void FailureGuideManager::RecordGuideStatus() {
    if (!IsGuideEnable) return;
    // Cleared so that a second call stores nothing until the rule applies again.
    IsGuideEnable = false;
    KVStorage::SetBool(GuideKeys::FailGuide, true);
    KVStorage::Flush();
}

}  // namespace Guides
