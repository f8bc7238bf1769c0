#pragma once

#include <memory>
#include <vector>

#include "game/config/records/soldier_data.h"
#include "game/core/singleton.h"
#include "game/state/prefs/progress_keys.h"

namespace Recruit {

// Recruiting: the rising price, one recruit (not charged here), and the free recruits of the first start.
class RecruitManager : public Core::Singleton<RecruitManager> {
public:
    // Progress entries: they commit with the recruit that changes them.
    static constexpr const char* TotalRecruitNumKey = ProgressKeys::TotalRecruitNum;
    static constexpr const char* RecruitInitKey = ProgressKeys::RecruitInit;

    int TotalRecruitNum() const;
    int CalculatePrice() const { return CalculatePrice(TotalRecruitNum() + 1); }
    // The price of recruit number `count` (1-based): nearest((count − 1) ÷ 1.9 × (count × 0.01 + 1.23)) + 1.
    static int CalculatePrice(int count);

    // Adds one level-1 soldier of the next kind to the store and counts it; the caller places it, in the
    // same action (Db::SaveTransaction) so that a stored soldier always stands somewhere.
    std::shared_ptr<SoldierData> Recruit(bool& isFirstTime);
    // At the very first start: three recruits on board positions 0, 1 and 2, as one action.
    void RecruitInit();

    static bool IsSoldierFirstTimeGot(int soldierId);
    static bool IsSoldierFirstTimeAscended(int soldierId);

    // Rebuilds the army as if `totalCoins` had been spent on recruits from the very first one and every
    // merge made: the owned stacks are replaced by the merged result, placed from board position 0 on,
    // and the recruit count becomes the number of simulated recruits. (A developer's jump ahead.) The
    // caller makes it part of an action.
    void AutoRecruitAndMerge(int totalCoins);
    // Adds level-1 soldiers, not stored, while the next price (counting from `count` recruits) is below
    // the coins left; answers how many were added.
    static int AutoRecruit(std::vector<std::shared_ptr<SoldierData>>& list, int totalCoins, int count);
    // Makes every merge FindMerge finds; a merge at level 3 ascends.
    static void AutoMerge(std::vector<std::shared_ptr<SoldierData>>& list);
    // Sorts the list by level and finds the first pair that may merge, never ascending a kind of tier 2
    // or higher; false when there is none.
    static bool FindMerge(std::vector<std::shared_ptr<SoldierData>>& list, std::size_t& target,
                          std::size_t& source);

private:
    friend class Core::Singleton<RecruitManager>;
    RecruitManager() = default;
};

}  // namespace Recruit
