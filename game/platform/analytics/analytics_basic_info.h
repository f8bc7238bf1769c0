#pragma once

#include <utility>

// The player's current level and coin balance, read each time an analytics event is built. The player
// record sits above analytics and provides this to the run's services; without it both read 0.
class AnalyticsBasicInfo {
public:
    virtual ~AnalyticsBasicInfo() = default;
    // {level, coins}.
    virtual std::pair<int, int> LevelAndCoins() = 0;
};
