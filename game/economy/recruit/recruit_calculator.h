#pragma once

#include <array>
#include <vector>

#include "game/config/records/soldier.h"

namespace Recruit {

// Which soldier kinds a recruit yields: the first four follow a fixed list (the merge guide relies on it),
// later ones are drawn from the kinds of the first ascension tier.
class RecruitCalculator {
public:
    static constexpr std::array<int, 4> GuideRecruitSoldiers = {1, 1, 21, 1};

    // `triesCount` kinds for the recruit that follows `recruitedNum` earlier ones.
    static std::vector<Soldier> Recruit(int triesCount, int recruitedNum);
    // The tier-1 kinds of the soldier table, in table order (read once).
    static const std::vector<Soldier>& recruitPool();
};

}  // namespace Recruit
