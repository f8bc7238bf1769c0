/*
 * Compares the exact name and payload of analytics events with what a recording host received. The
 * fixture provides the source of player level and balance, starts the database and installs the
 * host. Tests then set up the player record and send events either directly through the analytics
 * helper or indirectly through coin changes on the record. Events are compared as one ordered
 * list, so an extra, missing or reordered event fails as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/player_prefs.h"
#include "game/platform/analytics/firebase_analytics_util.h"
#include "game/state/player_analytics_info.h"
#include "game/state/user_data_store.h"
#include "tests/game/state/recording_host.h"
#include "tests/support/database_fixture.h"

namespace {

using Events = std::vector<std::string>;

class AnalyticsTest : public mf::test::DatabaseTest {
protected:
    void SetUp() override {
        // The player record's level and balance, as the game's wiring provides them.
        services().Provide<AnalyticsBasicInfo>(std::make_unique<PlayerAnalyticsInfo>());
        ASSERT_TRUE(StartDatabase()) << Database::LastError();
        host = mf::test::RecordingHost::Install();
    }
    // Assigns the balance directly instead of calling AddCoins, so the setup itself reports no
    // currency event and the recorded list starts with the test's own actions.
    void Place(int level, int coins) {
        UserDataStore* record = UserDataStore::Instance();
        record->MoveLevelTo(level);
        record->Coins = coins;
        record->Save();
    }
    std::shared_ptr<mf::test::RecordingHost> host;
};

TEST_F(AnalyticsTest, LevelEventsCarryTheLevelAndBalancePadded) {
    // The info part holds level@coins unpadded, while ext holds the level twice, filled to four
    // digits: 12 gives 0012_0012. A longer number is not cut, so 12345 stays whole.
    Place(12, 340);
    FirebaseAnalyticsUtil::SendEventForLevel(FireBaseEventName::LevelStart);
    Place(7, 0);
    FirebaseAnalyticsUtil::SendEventForLevel(FireBaseEventName::LevelSuccess);
    Place(12345, 5);
    FirebaseAnalyticsUtil::SendEventForLevel(FireBaseEventName::LevelFail);
    EXPECT_EQ(host->Events(), (Events{R"(level_start {"info":"12@340","ext":"0012_0012"})",
                                      R"(level_up {"info":"7@0","ext":"0007_0007"})",
                                      R"(level_fail {"info":"12345@5","ext":"12345_12345"})"}));
}

TEST_F(AnalyticsTest, CoinMovementsOfThePlayerRecordAreReportedAfterTheChange) {
    // From 750 the balance runs 900, 870, 890, 891, and each event carries the balance after its
    // own change.
    Place(3, 750);
    UserDataStore::Instance()->AddCoins(150, VirtualEarnOrigin::IdleReward);
    UserDataStore::Instance()->ReduceCoins(30, VirtualSpendOrigin::DrawCard);
    UserDataStore::Instance()->AddCoins(20, VirtualEarnOrigin::CommonLevelFinish);
    UserDataStore::Instance()->AddCoins(1, VirtualEarnOrigin::None);
    EXPECT_EQ(
        host->Events(),
        (Events{
            R"(earn_virtual_currency {"info":"3@900","ext":"2_3","virtual_currency_name":"Coins","value":"150"})",
            R"(spend_virtual_currency {"info":"3@870","virtual_currency_name":"Coins","item_name":"DrawCard","value":"30"})",
            R"(earn_virtual_currency {"info":"3@890","ext":"2_1","virtual_currency_name":"Coins","value":"20"})",
            R"(earn_virtual_currency {"info":"3@891","ext":"0_0","virtual_currency_name":"Coins","value":"1"})"}));
}

TEST_F(AnalyticsTest, OtherEventShapes) {
    Place(4, 60);
    FirebaseAnalyticsUtil::SendEventForLevelClear();
    // The repeated call raises the stored clear count, which ends the ext text: @1, then @2.
    FirebaseAnalyticsUtil::SendEventForLevelClear();
    FirebaseAnalyticsUtil::SendCustomEvent("custom", "x\"y");
    // An empty text leaves the ext field out altogether.
    FirebaseAnalyticsUtil::SendCustomEvent("bare", "");
    FirebaseAnalyticsUtil::SendEvent("raw", "{\"a\":1}");
    FirebaseAnalyticsUtil::SendEvent("info");
    EXPECT_EQ(host->Events(), (Events{R"(level_clear {"info":"4@60","ext":"L0004_0004@1"})",
                                      R"(level_clear {"info":"4@60","ext":"L0004_0004@2"})",
                                      R"(custom {"info":"4@60","ext":"x\"y"})", R"(bare {"info":"4@60"})",
                                      R"(raw {"a":1})", R"(info 4@60)"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lvl_clear_count"), 2);
    // The sign stands before the four digits, so the result has five characters.
    EXPECT_EQ(FirebaseAnalyticsUtil::Pad4(-5), "-0005");
}

TEST_F(AnalyticsTest, WithoutAHostEventsAreDropped) {
    Restart();
    ASSERT_TRUE(StartDatabase());
    UserDataStore::Instance()->AddCoins(5, VirtualEarnOrigin::FreeCoins);
    FirebaseAnalyticsUtil::SendEventForLevel(FireBaseEventName::LevelStart);
    EXPECT_EQ(host->Events(), Events{});
    // The coins still arrive without a host: the starting 10 plus 5.
    EXPECT_EQ(UserDataStore::Instance()->Coins, 15);
}

}  // namespace
