#pragma once

#include <functional>
#include <vector>

#include "engine/math/vector3.h"
#include "game/config/records/config_enums.h"
#include "game/state/reward_content.h"

// Turns paid rewards into coin flights. Amounts of 0 or less fly nothing.
class AnimationCollector {
public:
    // The `onComplete` arguments are accepted and not run.
    static void CollectCurrency(CurrencyType currencyType, int count, engine::Vector3 from, engine::Vector3 to,
                                std::function<void()> onComplete = {});
    static void Collect(const RewardContent& content, std::function<void()> onComplete = {});
    static void Collect(const std::vector<RewardContent>& contexts, std::function<void()> onComplete = {});
};
