/*
 * Checks the coins paid for a battle: the layout's enemies, less those still alive, times a rate
 * that steps up with the player's level. The sum over several levels applies a bonus to each level
 * on its own. The rate is tested without a database, while the rewards need one because the level
 * comes from the user data.
 */
#include <gtest/gtest.h>

#include "game/config/progression/level_manager.h"
#include "game/economy/rewards_manager.h"
#include "game/state/user_data_store.h"
#include "tests/support/database_fixture.h"

namespace {

// Each spawn list receives the same waves, so {5} with 3 lists makes 15 enemies.
LevelData Layout(std::initializer_list<int> enemiesPerWave, int spawnLists = 1) {
    LevelData level;
    level.BattlefieldId = 1;
    for (int s = 0; s < spawnLists; ++s) {
        Spawning spawning;
        spawning.Position = s + 1;
        for (int count : enemiesPerWave) {
            EnemyWave wave;
            wave.Enemies.assign(static_cast<std::size_t>(count), EnemyInfo{1, 1});
            spawning.Waves.push_back(wave);
        }
        level.Spawnings.push_back(spawning);
    }
    return level;
}

TEST(RewardsFormulas, CoinsPerEnemyStepUpWithTheLevel) {
    struct Band {
        int first, last, coins;
    };
    // Both ends of a band are included, and together the bands cover levels 1 to 55 without a gap.
    for (Band b : {Band{1, 4, 2}, Band{5, 12, 3}, Band{13, 20, 4}, Band{21, 27, 5}, Band{28, 35, 6}, Band{36, 42, 7},
                   Band{43, 50, 8}, Band{51, 55, 9}})
        for (int level = b.first; level <= b.last; ++level)
            EXPECT_EQ(RewardsManager::CalculateEnemyRewardCoins(level), b.coins) << "level " << level;
}

class RewardsTest : public mf::test::DatabaseTest {};

TEST_F(RewardsTest, LevelRewardPaysForEveryEnemyOfTheLayoutButThoseStillAlive) {
    ASSERT_TRUE(StartDatabase());
    EXPECT_EQ(RewardsManager::GetCompleteRewards(Layout({10, 10}), 0).front().rewardItemNum, 40) << "level 1, 20 enemies";

    UserDataStore::Instance()->MoveLevelTo(13);
    const LevelData thirty = Layout({10, 10, 10});
    std::vector<RewardContent> win = RewardsManager::GetCompleteRewards(thirty, 0);
    ASSERT_EQ(win.size(), 1u);
    EXPECT_EQ(win[0].rewardItemId, 1);
    EXPECT_EQ(win[0].rewardItemNum, 120);
    // At level 13 an enemy pays 4 coins, so 30 - 5 = 25 enemies give 100.
    EXPECT_EQ(RewardsManager::GetCompleteRewards(thirty, 5)[0].rewardItemNum, 100);
    EXPECT_EQ(RewardsManager::GetCompleteRewards(Layout({5}, 3), 0)[0].rewardItemNum, 60)
        << "every spawn list counts, used by a road or not";
}

TEST_F(RewardsTest, CumulativeRewardsScaleEachLevel) {
    ASSERT_TRUE(StartDatabase());
    int expected = 0;
    for (int level = 1; level <= 4; ++level) {
        const int n = RewardsManager::CountEnemies(*LevelManager::Instance()->GetLevelData(level));
        // Levels 1 to 4 pay 2 coins an enemy. Each level is rounded before it is added, and in the
        // default mode halves go to the even number: 5 enemies give 12.5, which becomes 12.
        expected += static_cast<int>(std::nearbyint(1.25f * static_cast<float>(n * 2)));
    }
    EXPECT_EQ(RewardsManager::CalculateAllRewardsAtLevel(4, 0.25f), expected);
    EXPECT_EQ(RewardsManager::CalculateAllRewardsAtLevel(0, 0.25f), 0);
}

}  // namespace
