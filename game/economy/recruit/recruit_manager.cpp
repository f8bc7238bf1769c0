/*
 * Turns the number of recruits made into prices and soldiers. Soldiers go to SoldierStore, while
 * the count and the first-start flag live in KVStorage. The count decides both the next price and
 * the kind RecruitCalculator yields, so it has to move together with the soldiers added.
 * AutoRecruitAndMerge first works on a plain list, through AutoRecruit and AutoMerge, and then
 * replaces the stored army with the result.
 */
#include "game/economy/recruit/recruit_manager.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "game/board/merge_manager.h"
#include "game/config/db/save_transaction.h"
#include "game/economy/recruit/recruit_calculator.h"
#include "game/economy/recruit/soldier_comparer.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/soldier_store.h"
#include "game/state/user_data_store.h"

namespace Recruit {
namespace {
::SoldierStore& Store() {
    return UserDataStore::Instance()->SoldierStore();
}

int CountOfKind(int soldierId) {
    int n = 0;
    for (const auto& s : Store().collectedSoldiers)
        n += s->SoldierId == soldierId ? 1 : 0;
    return n;
}
}  // namespace

int RecruitManager::TotalRecruitNum() const {
    return KVStorage::GetInt(TotalRecruitNumKey, 0);
}

int RecruitManager::CalculatePrice(int count) {
    // Recruit 1 gives 0, so the price is 1. Recruit 10 gives 4.74 × 1.33 = 6.3, so 7; recruit 50
    // gives 25.79 × 1.73 = 44.6, so 46.
    const float value = static_cast<float>(count - 1) / 1.9f * (static_cast<float>(count) * 0.01f + 1.23f);
    return engine::Mathf::RoundToInt(value) + 1;
}

std::shared_ptr<SoldierData> RecruitManager::Recruit(bool& isFirstTime) {
    const Soldier kind = RecruitCalculator::Recruit(1, TotalRecruitNum()).front();
    // Asked before AddSoldier: afterwards the new soldier would itself be counted and the answer
    // would be false.
    isFirstTime = IsSoldierFirstTimeGot(kind.Id);
    std::shared_ptr<SoldierData> soldier = Store().AddSoldier(kind.Id, 1);
    if (!soldier) return nullptr;  // not stored, so not counted
    KVStorage::SetInt(TotalRecruitNumKey, TotalRecruitNum() + 1);
    return soldier;
}

void RecruitManager::RecruitInit() {
    // A key that was never written reads as true, which marks the first start.
    if (!KVStorage::GetBool(RecruitInitKey, true)) return;
    Db::SaveTransaction::Run("first recruits", [&] {
        for (int position = 0; position < 3; ++position) {
            bool firstTime = false;
            std::shared_ptr<SoldierData> soldier = Recruit(firstTime);
            if (soldier) Store().UpdateFightSoldier(position, soldier->Id);
        }
        KVStorage::SetBool(RecruitInitKey, false);
    });
}

bool RecruitManager::IsSoldierFirstTimeGot(int soldierId) {
    return CountOfKind(soldierId) == 0;
}
bool RecruitManager::IsSoldierFirstTimeAscended(int soldierId) {
    // Exactly one owned, so this fits a call made after the ascended soldier is in the store,
    // unlike IsSoldierFirstTimeGot.
    return CountOfKind(soldierId) == 1;
}

int RecruitManager::AutoRecruit(std::vector<std::shared_ptr<SoldierData>>& list, int totalCoins, int count) {
    int coins = totalCoins;
    int added = 0;
    for (;;) {
        const int price = CalculatePrice(count + 1);
        // The price must be strictly below the coins left. With 10 coins and a count of 0 the
        // prices 1, 2, 2 and 3 are paid; 2 coins remain, the fifth recruit costs 4, and the answer
        // is 4.
        if (price >= coins) break;
        const Soldier kind = RecruitCalculator::Recruit(1, count).front();
        list.push_back(std::make_shared<SoldierData>(kind.Id, 1));
        ++count;
        ++added;
        coins -= price;
    }
    return added;
}

bool RecruitManager::FindMerge(std::vector<std::shared_ptr<SoldierData>>& list, std::size_t& target,
                               std::size_t& source) {
    // Stable, so that the same army always comes out in the same order.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& x, const auto& y) { return SoldierComparer()(*x, *y); });
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const SoldierData& t = *list[i];
        const Soldier* kind = t.Soldier();
        // A tier-1 soldier may merge at level 3 and ascend, while tier 2 or higher stops at level
        // 3. A kind that is not found counts as tier 0.
        const bool mayGoUp = (kind ? kind->AscensionLv : 0) < 2 || t.Lv < 3;
        if (!mayGoUp) continue;
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (Game::MergeManager::CanMerge(t, *list[j])) {
                target = i;
                source = j;
                return true;
            }
        }
    }
    return false;
}

void RecruitManager::AutoMerge(std::vector<std::shared_ptr<SoldierData>>& list) {
    std::size_t target = 0, source = 0;
    // Each pass removes one soldier, so the loop ends. FindMerge sorts the list again every time,
    // so the indices hold for one pass only.
    while (FindMerge(list, target, source)) {
        SoldierData& t = *list[target];
        if (!t.TryAscension()) t.Lv += 1;
        // source is greater than target, so the erase does not shift the merged soldier.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(source));
    }
}

void RecruitManager::AutoRecruitAndMerge(int totalCoins) {
    std::vector<std::shared_ptr<SoldierData>> list;
    const int recruited = AutoRecruit(list, totalCoins, 0);
    ::SoldierStore& store = Store();
    // Copies: the records still shown on a board keep what they were.
    for (const auto& owned : store.collectedSoldiers)
        if (owned) list.push_back(std::make_shared<SoldierData>(owned->SoldierId, owned->Lv));
    // The owned soldiers must be in the list by now, because the store is emptied before the
    // merged army is added.
    store.RemoveAllSoldiers();
    store.RemoveAllFightSoldiers();
    AutoMerge(list);
    std::vector<std::shared_ptr<SoldierData>> stored;
    for (const auto& s : list)
        if (std::shared_ptr<SoldierData> added = store.AddSoldier(s->SoldierId, s->Lv))
            stored.push_back(added);
    // Only the simulated recruits count; the soldiers owned before went into the merges but do not
    // raise the next price.
    KVStorage::SetInt(TotalRecruitNumKey, recruited);
    for (std::size_t i = 0; i < stored.size(); ++i)
        store.UpdateFightSoldier(static_cast<int>(i), stored[i]->Id);
}

}  // namespace Recruit
