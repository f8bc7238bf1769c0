#pragma once

#include <vector>

#include "game/config/records/level_data.h"
#include "game/state/reward_content.h"

// The numbers of the game's economy: coins per killed enemy, the reward of a finished level, and the sum of
// the rewards of a run of levels. Single-precision arithmetic in the order written; halves round to even.
class RewardsManager {
public:
    // Coins for one enemy at `level`: nearest((level − 1) × 0.125 × (level × 0.001 + 1.01)) + 2. The last
    // level asked for is cached.
    static int CalculateEnemyRewardCoins(int level);
    // The same at the player's current level.
    static int CalculateEnemyCoinsForCurrentLevel();
    // One coin line: (enemies of the layout − enemies still alive) × coins per enemy at the current level.
    static std::vector<RewardContent> GetCompleteRewards(const LevelData& levelData, int leftEnemiesNum);
    // The summed win rewards of levels 1 to `levelId`, each scaled by 1 + `extraRewardPercent`.
    static int CalculateAllRewardsAtLevel(int levelId, float extraRewardPercent);
    // The idle coin rate per minute: ceiling(p × 64 ÷ 1440), p the price of the next recruit, so that a full
    // 12-hour stretch pays 32 times that price before the rounding up.
    static int CalculateOfflineRewards();
    // Enemy entries of a layout, over every spawn list and wave.
    static int CountEnemies(const LevelData& levelData);
};
