/*
 * Works out coin amounts: what one enemy is worth at a level, what a battle or a run of levels
 * pays, and the idle rate. The battle sums multiply CalculateEnemyRewardCoins by the enemies
 * counted in a layout, while the idle rate comes from the next recruit's price. Nothing is paid
 * here; the callers get numbers or a RewardContent.
 */
#include "game/economy/rewards_manager.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "game/config/progression/level_manager.h"
#include "game/core/run_local.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/state/prefs/store_item_keys.h"
#include "game/state/user_data_store.h"

namespace {
// Remembers the last level asked for and its coins; a call for another level replaces both.
struct CoinCache {
    int calculateRewardCoinLevel = -1;
    int returnRewardCoin = -1;
};

CoinCache& Cache() {
    static Core::RunLocal<CoinCache> cache;
    return *cache;
}
}  // namespace

int RewardsManager::CalculateEnemyRewardCoins(int level) {
    CoinCache& cache = Cache();
    if (level == cache.calculateRewardCoinLevel) return cache.returnRewardCoin;
    const float a = static_cast<float>(level - 1) * 0.125f;
    const float b = static_cast<float>(level) * 0.001f + 1.01f;
    // Level 1 gives 0 + 2 = 2 coins. Level 50 gives 6.125 × 1.06 = 6.49, so 6 + 2 = 8.
    const int coins = engine::Mathf::RoundToInt(a * b) + 2;
    cache.calculateRewardCoinLevel = level;
    cache.returnRewardCoin = coins;
    return coins;
}

int RewardsManager::CalculateEnemyCoinsForCurrentLevel() {
    return CalculateEnemyRewardCoins(UserDataStore::Instance()->CurrentLevel);
}

int RewardsManager::CountEnemies(const LevelData& levelData) {
    int n = 0;
    for (const Spawning& spawning : levelData.Spawnings)
        for (const EnemyWave& wave : spawning.Waves) n += static_cast<int>(wave.Enemies.size());
    return n;
}

std::vector<RewardContent> RewardsManager::GetCompleteRewards(const LevelData& levelData, int leftEnemiesNum) {
    const int n = CountEnemies(levelData);
    const int c = CalculateEnemyRewardCoins(LevelManager::Instance()->CurrentLevel());
    // Only the enemies not left over are paid: with 20 enemies, 3 left and 2 coins each, 40 − 6 =
    // 34.
    return {RewardContent(StoreItemKeys::Coins, n * c - leftEnemiesNum * c)};
}

int RewardsManager::CalculateAllRewardsAtLevel(int levelId, float extraRewardPercent) {
    const float factor = extraRewardPercent + 1;
    int sum = 0;
    for (int level = 1; level <= levelId; ++level) {
        std::shared_ptr<LevelData> layout = LevelManager::Instance()->GetLevelData(level);
        // A level without a layout adds nothing, and the sum goes on with the next one.
        if (!layout) continue;
        const int c = CalculateEnemyRewardCoins(level);
        const int n = CountEnemies(*layout);
        // Rounded level by level, not on the total: 14 enemies at 2 coins with 0.1 extra give
        // 30.8, which counts as 31.
        sum += engine::Mathf::RoundToInt(factor * static_cast<float>(c * n));
    }
    return sum;
}

int RewardsManager::CalculateOfflineRewards() {
    const float price = static_cast<float>(Recruit::RecruitManager::Instance()->CalculatePrice());
    // Coins a minute, rounded up, so even the lowest price of 1 yields 1. A price of 45 gives
    // exactly 2, and 46 gives 2.04, so 3.
    return static_cast<int>(std::ceil(price * 64.0f / 1440.0f));
}
