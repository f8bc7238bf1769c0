/*
 * Covers how the player moves through levels and chapters and how level layouts are loaded. Tests
 * place the player record at a level and chapter, act through the level manager, and read the
 * result from the manager, the record or the layout cache. Moving by a win stops at level 55,
 * while the developer jump goes beyond it and pays rewards on the way. Both empty the layout cache
 * when they lead into another chapter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "game/config/progression/all_rewards_calculator.h"
#include "game/config/progression/level_manager.h"
#include "game/state/user_data_store.h"
#include "tests/support/database_fixture.h"
#include "tests/support/resource_root.h"

namespace {

class LevelManagerTest : public mf::test::DatabaseTest {
protected:
    void SetUp() override { ASSERT_TRUE(StartDatabase()) << Database::LastError(); }
    // Asks for the instance on each call, so no reference is kept across a restart.
    LevelManager& Levels() { return *LevelManager::Instance(); }
    // Sets level and chapter independently; nothing here derives one from the other, so callers
    // pass a matching pair.
    void PlaceAt(int level, int chapter) {
        UserDataStore::Instance()->MoveLevelTo(level);
        UserDataStore::Instance()->MoveChapterTo(chapter);
    }
};

TEST_F(LevelManagerTest, AWinMovesToTheNextLevelAndChapterUpToLevel55) {
    struct Case {
        int level, chapter;
        int nextLevel, nextChapter;
    };
    // Chapters end at levels 5, 10, 20 and 50 in these rows, so a win there raises both numbers,
    // while 49 to 50 stays in chapter 6. At 55 a win changes nothing.
    const Case cases[] = {
        {1, 1, 2, 1},   {5, 1, 6, 2},   {10, 2, 11, 3}, {20, 3, 21, 4},
        {49, 6, 50, 6}, {50, 6, 51, 7}, {54, 7, 55, 7}, {55, 7, 55, 7},
    };
    for (const auto& c : cases) {
        PlaceAt(c.level, c.chapter);
        Levels().MoveToNextLevel();
        EXPECT_EQ(Levels().CurrentLevel(), c.nextLevel) << "from " << c.level;
        EXPECT_EQ(Levels().CurrentChapter(), c.nextChapter) << "from " << c.level;
    }
    // The test never saves by itself, so finding the last case's level and chapter after the
    // restart shows that the move stored them.
    ASSERT_TRUE(RestartWithDatabase());
    EXPECT_EQ(UserDataStore::Instance()->CurrentLevel, 55) << "saved at once";
    EXPECT_EQ(UserDataStore::Instance()->CurrentChapter, 7);
}

TEST_F(LevelManagerTest, LayoutsAreLoadedOnceAndForgottenWhenTheChapterChanges) {
    // Level 5 is the last of chapter 1, so the win below changes the chapter.
    PlaceAt(5, 1);
    auto current = Levels().GetCurrentLevel();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(Levels().GetLevelData(5), current);
    EXPECT_EQ(Levels().GetLevelData(99), nullptr);
    EXPECT_TRUE(Levels().chapterLevelData.count(99)) << "a missing layout is remembered as missing";
    Levels().MoveToNextLevel();  // into chapter 2
    EXPECT_TRUE(Levels().chapterLevelData.empty());
    // A different pointer shows that the layout was loaded anew.
    EXPECT_NE(Levels().GetLevelData(5), current);
}

TEST_F(LevelManagerTest, AMalformedLayoutIsReportedWithItsLevelAndGivesNoLevel) {
    mf::test::TempDir resources;
    std::filesystem::create_directories(resources.path() / "Levels");
    std::ofstream(resources.path() / "Levels" / "3.json")
        << R"({"BattlefieldId": 1, "Spawnings": [{"Position": "one"}]})";
    mf::test::ScopedResourceRoot root(resources.path());
    EXPECT_EQ(Levels().GetLevelData(3), nullptr);
    EXPECT_TRUE(
        Logged("the layout of level 3 is malformed: Levels/3: Spawnings[0].Position: expected an integer"));
}

TEST_F(LevelManagerTest, LevelNumbersWithinChapters) {
    // Chapter 4 starts at level 21, so 21 is its first level and 29 its ninth.
    PlaceAt(21, 4);
    EXPECT_EQ(Levels().GetLevelByChapter(), 1);
    PlaceAt(29, 4);
    EXPECT_EQ(Levels().GetLevelByChapter(), 9);
    EXPECT_EQ(LevelManager::GetChapterByLevel(10), 2);
    EXPECT_EQ(LevelManager::GetChapterByLevel(11), 3);
    EXPECT_EQ(LevelManager::GetChapterByLevel(60), 7);
    EXPECT_EQ(LevelManager::GetChapterByLevel(61), 8);
    // Chapter 8 starts at 61 and chapter 9 at 76, so chapter 8 has 15 levels.
    EXPECT_EQ(LevelManager::CalculateFirstLevelByChapter(9), 76);
}

TEST_F(LevelManagerTest, TheDeveloperJumpPaysTheRewardsBeforeTheLevelAndIgnoresTheCap) {
    // Records what it was asked and returns a fixed sum, so the payment can be told apart from the
    // starting coins.
    struct Sum : AllRewardsCalculator {
        int askedFor = -1;
        float askedExtra = 0;
        int AllRewardsAtLevel(int levelId, float extra) override {
            askedFor = levelId;
            askedExtra = extra;
            return 123;
        }
    } sum;
    services().Provide<AllRewardsCalculator>(sum);
    // Fills the cache, so that finding it empty after the jump means something.
    Levels().GetLevelData(1);
    Levels().JumpLevelAndGetAllRewards(62, 0.25f);
    // A jump to 62 asks for rewards up to 61; the target level itself is not paid.
    EXPECT_EQ(sum.askedFor, 61);
    EXPECT_EQ(sum.askedExtra, 0.25f);
    EXPECT_EQ(UserDataStore::Instance()->Coins, 10 + 123);
    EXPECT_EQ(Levels().CurrentLevel(), 62);
    EXPECT_EQ(Levels().CurrentChapter(), 8);
    EXPECT_TRUE(Levels().chapterLevelData.empty());
    // The calculator is a local object registered by reference, so it is withdrawn before it goes
    // out of scope.
    services().Withdraw<AllRewardsCalculator>(&sum);
    EXPECT_THROW(Levels().JumpLevelAndGetAllRewards(5, 0), std::logic_error)
        << "nothing to count the rewards with";
}

}  // namespace
