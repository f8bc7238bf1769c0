/*
 * Drives the main game screen through its parts: the speed toggle, chapter bar, play button,
 * rating offer, coin counter, coin flights and the coins earned by kills. Tests change the
 * player's stored state through UserDataStore, ask the screen or one of its parts to refresh, and
 * then read the widgets directly. Time moves only when a test steps frames, so delays and
 * animations are checked at chosen moments. Where a choice must outlast a restart, the fixture
 * rebuilds the scene and the test looks again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/event_handlers.h"
#include "game/config/progression/level_manager.h"
#include "game/economy/coins/coin_collection_anim.h"
#include "game/economy/coins/currency_canvas.h"
#include "game/economy/coins/earn_reward_coins.h"
#include "game/foundation/drovane/simple_object_pool.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/prefs/progress_keys.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/rate_us_dialog.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "game/ui/screen/level_progress_bar.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

using Dialogs::Dialog;

class GameScreenTest : public mf::test::UiTest {
protected:
    void SetUp() override {
        SetUpScene();
        ui = BuildScreen();
        Step();
    }
    // Restarts on the database and builds a fresh screen, to show what was really stored. Widget
    // pointers taken before this call belong to the old screen and must be fetched again through
    // ui.
    void Rebuild() {
        ASSERT_TRUE(RestartWithDatabase());
        SetUpScene();
        ui = BuildScreen();
        Step();
    }
    // Looks the bar up on each call, so it follows ui to the new screen after a Rebuild.
    LevelProgressBar* Bar() { return ui->GetComponentInChildren<LevelProgressBar>(true); }
    CurrencyCanvas* Counter() { return ui->GetComponentInChildren<CurrencyCanvas>(true); }

    GameUI* ui = nullptr;
};

TEST_F(GameScreenTest, SpeedToggleIsLockedInChapterOneAndRemembersTheChoiceLater) {
    ControlStrip* strip = ui->controlStrip.get();
    ui->Startup();
    EXPECT_FALSE(strip->speedUpOn->activeSelf());
    EXPECT_TRUE(strip->speedUpOff->activeSelf());
    strip->OnSpeedUpClickEvent();
    auto* tip = OpenDialog<Dialogs::TipsDialog>(Dialogs::TipsDialog::Name);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->dialogContext.tipsContext, "Pass chapter 1 speed up feature");
    // The locked click must leave the game at normal speed as well as show the tip.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // Moving the chapter changes only the stored progress here; the strip is checked after a
    // second Startup has read it.
    UserDataStore::Instance()->MoveChapterTo(2);
    ui->Startup();
    EXPECT_TRUE(strip->speedUpOn->activeSelf());
    EXPECT_TRUE(strip->speedUpOff->activeSelf());  // covers the "on" face while the speed is normal
    strip->OnSpeedUpClickEvent();
    EXPECT_FALSE(strip->speedUpOff->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);

    Rebuild();
    // Puts the speed back to normal by hand, so the 1.5 expected after Startup can come only from
    // the remembered choice and not from the time scale left by the earlier click.
    engine::Time::SetTimeScale(1);
    ui->Startup();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    ui->controlStrip->OnSpeedUpClickEvent();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ControlStrip::SpeedUpKey), 0);
}

TEST_F(GameScreenTest, ChapterBarReusesItsNodesAndKeepsOneBossMarker) {
    // Counts the nodes the player can see; an empty slot or a hidden node adds nothing.
    auto visibleNodes = [&] {
        int n = 0;
        for (auto& node : Bar()->levelNodes) n += node && node->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    // Counts images whose object name begins with BossTag; rfind with position 0 tests the prefix
    // alone. A marker left behind by an earlier Init would raise this count above the number of
    // boss levels.
    auto markers = [&] {
        std::vector<engine::Image*> images;
        Bar()->nodeContainer->gameObject().GetComponentsInChildren(images);
        return std::count_if(images.begin(), images.end(),
                             [](engine::Image* i) { return i->gameObject().name().rfind("BossTag", 0) == 0; });
    };
    // Chapter 3 has ten levels (11 to 20); the player is on level 13.
    UserDataStore::Instance()->MoveChapterTo(3);
    UserDataStore::Instance()->MoveLevelTo(13);
    // Repeated on purpose: three runs must still leave ten nodes, not thirty, and no doubled boss
    // markers.
    for (int i = 0; i < 3; ++i) Bar()->Init();
    ASSERT_EQ(Bar()->levelNodes.size(), 10u);
    EXPECT_EQ(visibleNodes(), 10);
    EXPECT_EQ(Bar()->currentChapter->text, "3");
    EXPECT_EQ(Bar()->nextChapter->text, "4");
    const auto& sprites = Bar()->nodeSprites;
    // Index 0 is level 11, so these three are levels 12, 13 and 14: one passed, the one to play
    // and one still ahead, with sprites 0, 1 and 2.
    EXPECT_EQ(Bar()->levelNodes[1]->nodeImage->sprite(), sprites[0].get());
    EXPECT_EQ(Bar()->levelNodes[2]->nodeImage->sprite(), sprites[1].get());
    EXPECT_EQ(Bar()->levelNodes[3]->nodeImage->sprite(), sprites[2].get());
    int bosses = 0;
    for (int level = 11; level <= 20; ++level) bosses += LevelNode::CheckIsBossLevel(level) ? 1 : 0;
    EXPECT_EQ(markers(), bosses);
    // Without this, a chapter with no boss level would let the marker check pass on zero against
    // zero.
    EXPECT_GE(bosses, 1);

    // Chapter 2 has five: the other nodes are hidden, not destroyed, and markers follow the levels.
    UserDataStore::Instance()->MoveChapterTo(2);
    // Level 6 is the first of chapter 2, so node i stands for level 6 + i in the loop below, up to
    // level 10.
    UserDataStore::Instance()->MoveLevelTo(6);
    Bar()->Init();
    EXPECT_EQ(Bar()->levelNodes.size(), 10u);
    EXPECT_EQ(visibleNodes(), 5);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(bool(Bar()->levelNodes[i]->bossTag), LevelNode::CheckIsBossLevel(6 + static_cast<int>(i))) << i;
}

TEST_F(GameScreenTest, TheLastChaptersBarEndsAtTheLastLevelWithTheCampaignsTrophyInPlaceOfANextChapter) {
    // The last three fields are what the bar must show: visible nodes, the trophy in place of the
    // next chapter's number, and the gold badge of a finished campaign.
    struct Case {
        int chapter, level;
        bool won;  // the last level has been won once
        int nodes;
        bool trophy, complete;
    } cases[] = {
        {6, 45, false, 10, false, false},  // a chapter with a next one: its number
        {7, 53, false, 5, true, false},    // the last chapter: levels 56 to 60 are never reached
        {7, 55, false, 5, true, false},    // the last level reached, not yet won
        {7, 55, true, 5, true, true},      // won once, replayed from now on: the campaign is complete
    };
    const engine::Sprite* gold = Bar()->badgeComplete.get();
    // The badge is compared by pointer below, so a null here would match a badge that has no
    // sprite at all.
    ASSERT_NE(gold, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        UserDataStore::Instance()->MoveChapterTo(c.chapter);
        UserDataStore::Instance()->MoveLevelTo(c.level);
        // The completion mark is stored and the rows share one storage, so it is set or cleared
        // for each row and does not leak from one into the next.
        if (c.won)
            LevelManager::MarkCampaignComplete();
        else
            KVStorage::DeleteKey(ProgressKeys::CampaignComplete);
        Bar()->Init();
        int visible = 0;
        for (auto& node : Bar()->levelNodes) visible += node && node->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(visible, c.nodes);
        EXPECT_EQ(Bar()->nextChapter->gameObject().activeSelf(), !c.trophy);
        EXPECT_EQ(Bar()->campaignTrophy->gameObject().activeSelf(), c.trophy);
        // Compares two truth values, so a gold badge shown too early fails just as a missing one
        // does.
        EXPECT_EQ(Bar()->nextChapterBadge->sprite() == gold, c.complete);
        // Turns a level number into a node index. Chapter 7 starts at level 51, so level 53 is
        // node 2 and level 55 is node 4, the last one visible.
        const int first = LevelManager::CalculateFirstLevelByChapter(c.chapter);
        EXPECT_EQ(Bar()->levelNodes[static_cast<std::size_t>(c.level - first)]->nodeImage->sprite(),
                  Bar()->nodeSprites[c.won ? 0 : 1].get())
            << "the level the next battle plays, passed once the campaign is won";
    }
}

TEST_F(GameScreenTest, PlayButtonShowsChapterAndLevelWithinIt) {
    UserDataStore::Instance()->MoveChapterTo(3);
    // Chapter 3 starts at level 11, so level 13 is the third in it and the label reads 3-3.
    UserDataStore::Instance()->MoveLevelTo(13);
    ui->Ready();
    EXPECT_EQ(ui->playButtonTxt->text, "Level 3-3");
}

TEST_F(GameScreenTest, RatingIsOfferedOnceFromLevelSixteen) {
    UserDataStore::Instance()->MoveLevelTo(15);
    ui->Ready();
    EXPECT_FALSE(Dialog::CheckDialogShowing(Dialogs::RateUsDialog::Name));
    UserDataStore::Instance()->MoveLevelTo(16);
    ui->Ready();
    EXPECT_TRUE(Dialog::CheckDialogShowing(Dialogs::RateUsDialog::Name));
    Dialog::CloseAllDialogs(false);
    ui->Ready();
    EXPECT_FALSE(Dialog::CheckDialogShowing(Dialogs::RateUsDialog::Name));
    // The offer must stay spent after a restart too, so it cannot be remembered by the screen
    // object alone.
    Rebuild();
    ui->Ready();
    EXPECT_FALSE(Dialog::CheckDialogShowing(Dialogs::RateUsDialog::Name));
}

TEST_F(GameScreenTest, CoinCounterCountsUpByTheSizeOfTheChangeAfterTheAskedDelay) {
    CurrencyCanvas* counter = Counter();
    const int start = UserDataStore::Instance()->Coins;
    EXPECT_EQ(counter->uiText->text, std::to_string(start));
    struct Case {
        int add;
        float delay, duration;
    };
    // Small, middle and large changes take 0.2, 1 and 2 seconds. The last row adds a delay, and
    // takes the reward path because that is the one expected to hold the count back.
    for (const Case c : {Case{5, 0, 0.2f}, Case{50, 0, 1}, Case{500, 0, 2}, Case{40, 1.2f, 1}}) {
        SCOPED_TRACE(c.add);
        const int before = UserDataStore::Instance()->Coins;
        if (c.delay > 0)
            UserDataStore::Instance()->DistributeRewards({RewardContent(1, c.add)}, VirtualEarnOrigin::CommonLevelFinish);
        else
            UserDataStore::Instance()->AddCoins(c.add, VirtualEarnOrigin::CommonLevelFinish);
        EXPECT_FLOAT_EQ(counter->mainTween.Duration(), c.duration);
        EXPECT_FLOAT_EQ(counter->mainTween.Delay(), c.delay);
        // The counter's own amount takes the new total at once; only the text lags behind.
        EXPECT_EQ(counter->curAmount, before + c.add);
        // Stops just short of the delay: 1.08 of 1.2 seconds in the last row, where the text must
        // not have moved. With no delay, no time passes here.
        StepSeconds(c.delay * 0.9);
        EXPECT_EQ(counter->uiText->text, std::to_string(before));
        // The rest of the delay, the whole count and a small margin: 0.12 + 1 + 0.05 seconds in
        // the last row.
        StepSeconds(c.delay * 0.1 + c.duration + 0.05);
        EXPECT_EQ(counter->uiText->text, std::to_string(before + c.add));
    }
    // A second change while one counts: the first jumps to its end, the second runs on from there.
    UserDataStore::Instance()->AddCoins(500, VirtualEarnOrigin::CommonLevelFinish);
    Step(3);
    UserDataStore::Instance()->AddCoins(5, VirtualEarnOrigin::CommonLevelFinish);
    // The duration comes from the new change of 5 alone, not from the 505 still to be shown.
    EXPECT_FLOAT_EQ(counter->mainTween.Duration(), 0.2f);
    StepSeconds(0.3);
    EXPECT_EQ(counter->uiText->text, std::to_string(UserDataStore::Instance()->Coins));
}

TEST(CoinFormat, ThousandsShowAsK) {
    // 9999 and 10000 sit on either side of the switch to the short form, and 12345 shows that it
    // carries no decimals.
    const std::pair<int, const char*> cases[] = {{0, "0"}, {9999, "9999"}, {10000, "10K"}, {12345, "12K"}};
    for (auto [value, text] : cases) EXPECT_EQ(CurrencyCanvas::GetFormatString(value), text) << value;
}

TEST(CoinFlight, ShowsAtMostFifteenCoinsInThreeGroups) {
    struct Case {
        int amount, coins;
        std::vector<int> groupSizes;
    };
    // Amounts above fifteen are capped, so 16 and 40 fly alike, and an amount of 0 still sends one
    // coin.
    const Case cases[] = {{40, 15, {5, 5, 5}}, {3, 3, {1, 1, 1}}, {1, 1, {1}}, {0, 1, {1}}, {16, 15, {5, 5, 5}}};
    for (const Case& c : cases) {
        const int n = CoinCollectionAnim::FlightSize(c.amount);
        EXPECT_EQ(n, c.coins) << c.amount;
        std::vector<int> sizes;
        for (int i = 0; i < n; ++i) {
            const int g = CoinCollectionAnim::GroupOf(i, n);
            // Grows the list to reach the group just named. A group number that was skipped stays
            // as a 0 in the list and fails the comparison.
            if (g >= static_cast<int>(sizes.size())) sizes.resize(static_cast<std::size_t>(g) + 1);
            ++sizes[static_cast<std::size_t>(g)];
        }
        EXPECT_EQ(sizes, c.groupSizes) << c.amount;
    }
}

TEST_F(GameScreenTest, CoinFlightReportsArrivalsAndCleansUp) {
    int begins = 0, anys = 0, completes = 0;
    // Passed by address to the flight, so it must outlive it; the stepping below finishes the
    // flight while this is still in scope.
    CoinCallBack watch([&] { ++begins; }, [&](int) { ++anys; }, [&] { ++completes; });
    CoinCollectionAnim::Show(true, 3, {0, 0, 0}, {-4, 8, 0}, &watch);
    StepSeconds(0.25);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<CoinCollectionAnim>().size(), 3u);
    // Brings the total to 1.85 seconds, by which time the three coins have landed and gone.
    // Arrival is reported once per coin, the begin and the completion once per flight.
    StepSeconds(1.6);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(anys, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<CoinCollectionAnim>().empty());
}

TEST_F(GameScreenTest, KillsAddUpOnTheBarAndTheirPopupsGoBackToThePool) {
    ui->Ready();
    BattleEarnCoinsBar* bar = ui->earnCoinsBar.get();
    EXPECT_EQ(bar->coinsText->text, "0");
    for (int i = 0; i < 3; ++i) ui->KillEnemy({static_cast<float>(i), 0, 3}, 2);
    std::vector<EarnRewardCoins*> popups = engine::SceneManager::FindObjectsOfType<EarnRewardCoins>();
    ASSERT_EQ(popups.size(), 3u);
    for (auto* p : popups) EXPECT_EQ(p->amountText->text, "+2");
    // The sum, 3 kills of 2 coins, is there at once, while the text is checked only after the
    // popups have run their time.
    EXPECT_EQ(bar->earnCoins, 6);
    StepSeconds(EarnRewardCoins::Lifetime + 0.1);
    EXPECT_EQ(bar->coinsText->text, "6");
    EXPECT_EQ(Drovane::SimpleObjectPool<EarnRewardCoins>::IdleCount(), 3u);
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<EarnRewardCoins>().empty());
    ui->KillEnemy({0, 0, 3}, 2);  // reuses one
    // One of the three idle popups is in use again; a newly made one would have left the count at
    // 3.
    EXPECT_EQ(Drovane::SimpleObjectPool<EarnRewardCoins>::IdleCount(), 2u);
    // No frame has passed since the last kill, so its popup is still out when Ready clears both
    // the sum and the text.
    ui->Ready();
    EXPECT_EQ(bar->coinsText->text, "0");
    EXPECT_EQ(bar->earnCoins, 0);
}

}  // namespace
