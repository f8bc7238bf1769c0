/*
 * Picks soldier kinds from a cached list of tier-1 kinds. While the number of earlier recruits is
 * an index into the guide list, the kind comes from there; otherwise CollectionHelper draws at
 * random.
 */
#include "game/economy/recruit/recruit_calculator.h"

#include <stdexcept>
#include <string>

#include "game/config/db/database_helper.h"
#include "game/core/run_local.h"
#include "game/foundation/collection_helper.h"

namespace Recruit {

const std::vector<Soldier>& RecruitCalculator::recruitPool() {
    struct Pool {
        bool built = false;
        std::vector<Soldier> kinds;
    };
    static Core::RunLocal<Pool> pool;
    if (!pool->built) {
        // Set even when no kind matches, so an empty list is kept too and the table is not read
        // again.
        pool->built = true;
        for (const Soldier& s : DatabaseHelper::Instance()->Soldiers())
            if (s.AscensionLv == 1) pool->kinds.push_back(s);
    }
    return pool->kinds;
}

std::vector<Soldier> RecruitCalculator::Recruit(int triesCount, int recruitedNum) {
    const std::vector<Soldier>& pool = recruitPool();
    // After 2 earlier recruits the answer is kind 21. A guided recruit yields one kind, whatever
    // triesCount says.
    if (recruitedNum >= 0 && recruitedNum < static_cast<int>(GuideRecruitSoldiers.size())) {
        const int id = GuideRecruitSoldiers[static_cast<std::size_t>(recruitedNum)];
        for (const Soldier& s : pool)
            if (s.Id == id) return {s};
        throw std::runtime_error("the guided recruit kind " + std::to_string(id) + " is not a tier-1 soldier kind");
    }
    return CollectionHelper::GetRandomValues(pool, triesCount);
}

}  // namespace Recruit
