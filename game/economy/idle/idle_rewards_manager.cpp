#include "game/economy/idle/idle_rewards_manager.h"

#include <cmath>

#include "game/config/db/save_transaction.h"
#include "game/economy/rewards_manager.h"
#include "game/foundation/drovane/time_util.h"
#include "game/net/sync_data.h"
#include "game/platform/analytics/virtual_origins.h"
#include "game/state/user_data_store.h"

namespace {
// A stored leftover that is not a small non-negative number (a damaged row) counts as none: a reading never
// goes below zero.
float SafeRemain(float remain) {
    return std::isfinite(remain) && remain >= 0 ? remain : 0.0f;
}
}  // namespace

std::int32_t IdleRewardsManager::ServerTime() {
    return SyncData::Instance()->GetServerTimestamp();
}

void IdleRewardsManager::OnInit() {
    TryRecordOfflineRewardTimeStamp();
    CalculateReward();
}

void IdleRewardsManager::TryRecordOfflineRewardTimeStamp() {
    if (lastClaimTimestamp > 0) return;
    std::int32_t t = ServerTime();
    if (t == -1) t = Drovane::TimeUtil::GetCurrentUnixTimeStamp();
    lastClaimTimestamp = t;
    stretchBeganThisRun_ = true;
    Update();
}

void IdleRewardsManager::CalculateReward() {
    MinuteCoins = RewardsManager::CalculateOfflineRewards();
    secondsCoins = static_cast<float>(MinuteCoins) / 60.0f;
}

bool IdleRewardsManager::CanAdviseClaim() {
    const std::int32_t t = ServerTime();
    if (t == -1) return false;
    const double since = static_cast<double>(static_cast<std::int64_t>(t) - lastClaimTimestamp);
    return since / maxRewardTime > AdviseShare;
}

float IdleRewardsManager::GetReward(std::int32_t& currentTime) {
    const float remain = SafeRemain(coinRemain);
    CalculateReward();
    const std::int32_t t = ServerTime();
    currentTime = t;
    if (t == -1) return remain;
    std::int64_t elapsed = static_cast<std::int64_t>(t) - lastClaimTimestamp;
    if (elapsed <= 0) elapsed = 0;
    if (elapsed >= maxRewardTime) elapsed = maxRewardTime;
    return remain + secondsCoins * static_cast<float>(elapsed);
}

bool IdleRewardsManager::ClaimRewards(float coins, std::int32_t currentTimestamp) {
    if (!std::isfinite(coins) || coins < 0) coins = 0;
    // The payment and the claim time are one action: a claim that is not stored pays nothing and keeps
    // the time still to be paid.
    return Db::SaveTransaction::Run("idle claim", [&] {
        const int count = static_cast<int>(coins);  // toward zero
        coinRemain = std::fmod(coins, 1.0f);
        if (currentTimestamp > lastClaimTimestamp) {
            lastClaimTimestamp = currentTimestamp;
            Db::SaveTransaction::AfterCommit([this] { stretchBeganThisRun_ = true; });
        }
        // Nothing to pay (a claim inside the first minute, or without trusted time) reports nothing.
        if (count > 0) UserDataStore::Instance()->AddCoins(count, VirtualEarnOrigin::IdleReward);
        Update();
    });
}

void IdleRewardsManager::Update() {
    DatabaseHelper::Instance()->UpdateItem(*this);
}
