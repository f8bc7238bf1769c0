/*
 * Follows the shop's free-coin offer from the tap that opens it to the stored balance and the
 * coins in flight, with a test host playing the ad side. VideoArrives makes a video loaded, then
 * WatchVideo taps the button and reports how it ended, so each viewing needs a new arrival first.
 * Rewards are checked as differences from a balance read beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/event_handlers.h"
#include "game/economy/coins/coin_collection_anim.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/free_coins.h"
#include "game/ui/dialogs/shop_dialog.h"
#include "game/ui/widgets/reward_video_ad_button.h"
#include "tests/game/ui/ad_test_host.h"
#include "tests/support/failing_disk.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

using mf::test::AdTestHost;
using namespace Dialogs;

// Below 100 the cases expect a step, 50 for a price of 46 and 100 from 50 on; at 117 and 339 they
// expect the price rounded down to a ten, 110 and 330.
TEST(FreeCoinsOfferTest, TheOfferFollowsTheNextRecruitsPrice) {
    const std::pair<int, int> cases[] = {{3, 50}, {46, 50}, {50, 100}, {99, 100}, {117, 110}, {339, 330}};
    for (auto [price, coins] : cases) EXPECT_EQ(FreeCoins::CoinsForPrice(price), coins) << "next price " << price;
}

class ShopTest : public mf::test::UiTest {
protected:
    void SetUp() override {
        SetUpScene();
        host = AdTestHost::InstallWithBridge();
    }

    int OpenShops() const {
        int open = 0;
        for (const auto& d : Dialog::dialogs())
            if (d && d->gameObject().name().find(ShopDialog::Name) != std::string::npos) ++open;
        return open;
    }

    static void Tap(engine::GameObject& object) {
        engine::ExecuteEvents::RaisePointerDown(object);
        engine::ExecuteEvents::RaisePointerClick(object);
    }

    // Plays one video of the shop's offer: the host reports its reward (or not), then its close.
    void WatchVideo(ShopDialog& shop, bool rewarded) {
        Tap(shop.freeCoinsButton->gameObject());
        // Taken away after the tap and before the close is told, so the video just shown no longer
        // counts as loaded.
        host->loaded.erase(3);
        if (rewarded) AdTestHost::Tell("OnAdRewarded", "3");
        AdTestHost::Tell("OnAdClosed", "3");
        Step();
    }

    // The video of the offer is loaded and the button shows it.
    void VideoArrives() {
        host->loaded.insert(3);
        AdTestHost::Tell("OnAdLoaded", "3");
        Step();
    }

    std::shared_ptr<AdTestHost> host;
};

TEST_F(ShopTest, TheCounterOpensOneShopWhoseVideosPayOnlyWhenWatched) {
    // The next recruit (the hundredth) costs 117: the offer is 110.
    KVStorage::SetInt(Recruit::RecruitManager::TotalRecruitNumKey, 99);
    ASSERT_EQ(Recruit::RecruitManager::Instance()->CalculatePrice(), 117);
    BuildScreen();
    Step();
    Tap(*engine::SceneManager::Find("CoinCounter"));
    ShopDialog::ShowDialog();  // a second opening while it is open does nothing
    Step(2);
    EXPECT_EQ(OpenShops(), 1);
    auto* shop = OpenDialog<ShopDialog>(ShopDialog::Name);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->freeCoins->coinsNumTxt->text, "x110");
    EXPECT_EQ(host->Count("loadAd 3"), 1) << "the offer asks for its video as it opens";
    EXPECT_FALSE(shop->freeCoinsButton->IsReady());

    VideoArrives();
    ASSERT_TRUE(shop->freeCoinsButton->IsReady());
    const int before = UserDataStore::Instance()->Coins;
    WatchVideo(*shop, true);
    EXPECT_EQ(UserDataStore::Instance()->Coins, before + 110);
    // Counting steps three seconds of frames, which also plays the flight out: a coin still in the
    // air would be counted again by the next CoinsFlown and spoil its zero.
    EXPECT_EQ(CoinsFlown(3), 15u);

    VideoArrives();
    WatchVideo(*shop, false);  // closed before its reward
    EXPECT_EQ(UserDataStore::Instance()->Coins, before + 110);
    EXPECT_EQ(CoinsFlown(2), 0u);

    VideoArrives();
    WatchVideo(*shop, true);  // no limit: every watched video pays
    EXPECT_EQ(UserDataStore::Instance()->Coins, before + 220);
    EXPECT_EQ(host->Count("showAd 3"), 3);
}

// A member is constructed before SetUp runs, and SetUp is where the database starts.
class ShopOnAFailingDiskTest : public ShopTest {
protected:
    mf::test::FailingDisk disk;  // made before the database opens
};

TEST_F(ShopOnAFailingDiskTest, CoinsThatCannotBeStoredNeitherCountNorFly) {
    ShopDialog::ShowDialog();
    Step(2);
    auto* shop = OpenDialog<ShopDialog>(ShopDialog::Name);
    ASSERT_TRUE(shop);
    const int before = UserDataStore::Instance()->Coins;
    VideoArrives();
    // Failing begins once the shop is open and its video loaded, so the reward is what meets the
    // broken disk.
    disk.Fail();
    WatchVideo(*shop, true);
    EXPECT_EQ(UserDataStore::Instance()->Coins, before);
    EXPECT_EQ(CoinsFlown(2), 0u);
    disk.Heal();
    VideoArrives();
    WatchVideo(*shop, true);
    // Measured from the balance before the failure: exactly one offer is paid, and the lost reward
    // is not made up later.
    EXPECT_EQ(UserDataStore::Instance()->Coins, before + FreeCoins::FreeCoinsNum()) << "the next video pays";
    EXPECT_GT(CoinsFlown(2), 0u);
}

}  // namespace
