#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/clock.h"
#include "game/economy/idle/idle_rewards_manager.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/economy/rewards_manager.h"
#include "game/net/sync_data.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/user_data_store.h"
#include "tests/support/database_fixture.h"

namespace {

using Recruit::RecruitManager;

constexpr std::int32_t T = 1767225600;  // 2026-01-01T00:00:00Z

// The idle record on a real database, with the trusted time answered directly (as the host's answer would
// arrive) and the device clock pinned somewhere else, so a test sees which clock was read.
class IdleRewardsTest : public mf::test::DatabaseTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartDatabase());
        engine::DeviceClock::Pin(1e9);
    }
    // The trusted time is now `unixSeconds` (the stopwatch restarts, and these tests step no frames).
    static void ServerTimeIs(std::int64_t unixSeconds) {
        ASSERT_TRUE(SyncData::Instance()->SaveTimestampAndWatch(std::to_string(unixSeconds)));
    }
    // The next recruit will be number `count`.
    static void NextRecruitIs(int count) {
        KVStorage::SetInt(RecruitManager::TotalRecruitNumKey, count - 1);
        KVStorage::Flush();
    }
    static IdleRewardsManager& Idle() { return *IdleRewardsManager::Instance(); }
    static float Reading() {
        std::int32_t at = 0;
        return Idle().GetReward(at);
    }
    static int Coins() { return UserDataStore::Instance()->Coins; }
};

TEST_F(IdleRewardsTest, TheRateIsThePriceOfTheNextRecruitSpreadOverTwelveHours) {
    struct Case {
        int nextRecruit, price, perMinute;
    } cases[] = {{1, 1, 1},   {27, 22, 1}, {29, 23, 2},   {50, 46, 3},
                 {67, 67, 3}, {68, 68, 4}, {100, 117, 6}, {200, 339, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE("recruit " + std::to_string(c.nextRecruit));
        NextRecruitIs(c.nextRecruit);
        ASSERT_EQ(RecruitManager::Instance()->CalculatePrice(), c.price);
        EXPECT_EQ(RewardsManager::CalculateOfflineRewards(), c.perMinute);
    }
}

TEST_F(IdleRewardsTest, FirstStartRecordsTheServerTimeAndTheChestFillsAfter6480Seconds) {
    ServerTimeIs(T);
    Idle().Init();
    EXPECT_EQ(Idle().lastClaimTimestamp, T);
    EXPECT_EQ(Idle().MinuteCoins, 1);

    struct Case {
        std::int32_t at;
        int coins;  // truncated, as the dialog shows them
        bool full;
    } cases[] = {{T, 0, false}, {T + 3600, 60, false}, {T + 6480, 108, false}, {T + 6481, 108, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at - T);
        ServerTimeIs(c.at);
        std::int32_t readAt = 0;
        EXPECT_EQ(static_cast<int>(Idle().GetReward(readAt)), c.coins);
        EXPECT_EQ(readAt, c.at);
        EXPECT_EQ(Idle().CanAdviseClaim(), c.full);
    }

    ASSERT_TRUE(RestartWithDatabase());
    engine::DeviceClock::Pin(1e9);
    ServerTimeIs(T + 10);
    Idle().Init();
    EXPECT_EQ(Idle().lastClaimTimestamp, T) << "only the first start records the claim time";
}

TEST_F(IdleRewardsTest, LongAbsencesAccrueAtMostTwelveHours) {
    NextRecruitIs(29);  // 2 coins a minute
    ServerTimeIs(T);
    Idle().Init();
    ServerTimeIs(T + 50000);
    EXPECT_EQ(static_cast<int>(Reading()), 1440);
    ServerTimeIs(T + 43200);
    EXPECT_EQ(static_cast<int>(Reading()), 1440);
}

TEST_F(IdleRewardsTest, AClaimPaysTheWholeCoinsKeepsTheFractionAndSurvivesARestart) {
    ServerTimeIs(T);
    Idle().Init();
    const int before = Coins();
    Idle().ClaimRewards(100.7f, T + 600);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_NEAR(Idle().coinRemain, 0.7f, 1e-4f);
    EXPECT_EQ(Idle().lastClaimTimestamp, T + 600);

    ASSERT_TRUE(RestartWithDatabase());
    engine::DeviceClock::Pin(1e9);
    EXPECT_NEAR(Idle().coinRemain, 0.7f, 1e-4f);
    EXPECT_EQ(Idle().lastClaimTimestamp, T + 600);
    EXPECT_EQ(Coins(), before + 100);
    ServerTimeIs(T + 600);
    EXPECT_NEAR(Reading(), 0.7f, 1e-4f) << "the next reading starts from the fraction";
    ServerTimeIs(T + 660);
    EXPECT_NEAR(Reading(), 1.7f, 1e-3f);
}

TEST_F(IdleRewardsTest, RecruitingBeforeTheClaimRaisesTheWholePendingAmount) {
    ServerTimeIs(T);
    Idle().Init();
    ServerTimeIs(T + 3600);
    EXPECT_EQ(static_cast<int>(Reading()), 60);
    NextRecruitIs(29);
    EXPECT_EQ(static_cast<int>(Reading()), 120);
    EXPECT_EQ(Idle().MinuteCoins, 2);
}

// No answer from the host yet: the first claim time comes from the device, a reading is only the leftover
// fraction, the chest stays plain, and a claim records no time, so the time away still counts once the
// trusted time is known.
TEST_F(IdleRewardsTest, WithoutServerTimeNothingAccruesAndNoClaimTimeIsLost) {
    engine::DeviceClock::Pin(T);
    Idle().Init();
    EXPECT_EQ(Idle().lastClaimTimestamp, T) << "the device's time, the first time only";
    Idle().coinRemain = 0.5f;

    std::int32_t readAt = 0;
    const float coins = Idle().GetReward(readAt);
    EXPECT_EQ(readAt, -1);
    EXPECT_FLOAT_EQ(coins, 0.5f);
    EXPECT_FALSE(Idle().CanAdviseClaim());
    const int before = Coins();
    Idle().ClaimRewards(coins, readAt);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Idle().lastClaimTimestamp, T) << "never -1";
    EXPECT_FLOAT_EQ(Idle().coinRemain, 0.5f);

    ServerTimeIs(T + 7200);
    EXPECT_EQ(static_cast<int>(Reading()), 120);
    EXPECT_TRUE(Idle().CanAdviseClaim());
}

// A server time before the last claim (a clock that went back, or a claim time in the future) pays nothing
// and never takes coins; a claim then does not move the claim time back, so the same stretch is never paid
// twice. A damaged leftover never makes a reading negative.
TEST_F(IdleRewardsTest, ABackwardsClockNeverPaysTwiceAndNeverGoesNegative) {
    ServerTimeIs(T);
    Idle().Init();
    const int before = Coins();

    struct Case {
        const char* name;
        std::int32_t lastClaim, now;
        float remain;
    } cases[] = {
        {"an hour back", T + 3600, T, 0.25f},
        {"far back", T + 3600, 1000, 0.25f},
        {"a claim time far in the future", INT_MAX - 10, T + 3600, 0.25f},
        {"a damaged leftover", T + 3600, T, -5.0f},
        {"a leftover that is not a number", T + 3600, T + 3600, std::numeric_limits<float>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Idle().lastClaimTimestamp = c.lastClaim;
        Idle().coinRemain = c.remain;
        ServerTimeIs(c.now);
        std::int32_t readAt = 0;
        const float coins = Idle().GetReward(readAt);
        EXPECT_GE(coins, 0.0f);
        EXPECT_LT(coins, 1.0f);
        EXPECT_FALSE(Idle().CanAdviseClaim());
        Idle().ClaimRewards(coins, readAt);
        EXPECT_EQ(Idle().lastClaimTimestamp, c.lastClaim);
        EXPECT_GE(Idle().coinRemain, 0.0f);
        EXPECT_EQ(Coins(), before);
    }
    Idle().lastClaimTimestamp = T + 3600;
    Idle().coinRemain = 0;
    ServerTimeIs(T + 3600 + 120);
    EXPECT_EQ(static_cast<int>(Reading()), 2) << "only the time after the last claim";
}

}  // namespace
