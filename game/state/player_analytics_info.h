#pragma once

#include <utility>

#include "game/platform/analytics/analytics_basic_info.h"

// The level and balance analytics reports with every event, read from the player record. The game's
// wiring provides it to each run.
class PlayerAnalyticsInfo : public AnalyticsBasicInfo {
public:
    std::pair<int, int> LevelAndCoins() override;
};
