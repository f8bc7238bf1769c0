#pragma once

#include <cstdint>

// One reward line: an item key (StoreItemKeys: coins 1, gems 2) and an amount. A reward is a list of lines.
struct RewardContent {
    RewardContent(std::int32_t rewardItemId, std::int32_t rewardItemNum)
        : rewardItemId(rewardItemId), rewardItemNum(rewardItemNum) {}
    std::int32_t rewardItemId;
    std::int32_t rewardItemNum;
};
