#pragma once

#include <memory>

#include "game/config/records/soldier_data.h"
#include "game/core/singleton.h"

namespace Recruit {

// Recruiting: the rising price, one recruit (not charged here), and the free recruits of the first start.
class RecruitManager : public Core::Singleton<RecruitManager> {
public:
    static constexpr const char* TotalRecruitNumKey = "total_recruit_num";
    static constexpr const char* RecruitInitKey = "recruit_init";

    int TotalRecruitNum() const;
    int CalculatePrice() const { return CalculatePrice(TotalRecruitNum() + 1); }
    // The price of recruit number `count` (1-based): nearest((count − 1) ÷ 1.9 × (count × 0.01 + 1.23)) + 1.
    static int CalculatePrice(int count);

    // Adds one level-1 soldier of the next kind to the store and counts it; the caller places it.
    std::shared_ptr<SoldierData> Recruit(bool& isFirstTime);
    // At the very first start: three recruits on board positions 0, 1 and 2.
    void RecruitInit();

    static bool IsSoldierFirstTimeGot(int soldierId);
    static bool IsSoldierFirstTimeAscended(int soldierId);

private:
    friend class Core::Singleton<RecruitManager>;
    RecruitManager() = default;
};

}  // namespace Recruit
