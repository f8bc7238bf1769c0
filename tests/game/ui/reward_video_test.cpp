/*
 * Runs the rewarded-video button and the ad bridge against a test host and checks loading, showing
 * and paying. The button tests are a table: each case lists steps, which the test body carries out
 * in order before comparing the total rewards, clicks and shown videos. A click leads to a showAd
 * request, and the host's answers come back as named messages delivered on the next frame. A
 * reward message alone pays nothing; the payment follows when the same view closes. The bridge
 * tests cover the paused game, messages unrelated to video, and a game without an ad host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/player_prefs.h"
#include "engine/core/time.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "game/platform/ads/android_ad_bridge.h"
#include "game/platform/ads/app_interstial_ad.h"
#include "game/platform/ads/video_controller.h"
#include "game/ui/reward_video_layout.h"
#include "game/ui/widgets/animated_button.h"
#include "game/ui/widgets/reward_video_ad_button.h"
#include "tests/game/state/recording_host.h"
#include "tests/game/ui/ad_test_host.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

using mf::test::AdTestHost;

// One run of a video button of the view FreeCoins (3) against the host. Steps, in order:
//   "click"                     a tap on the button
//   "enable"                    the button's object becomes active
//   "host loaded" / "host not loaded"   what the host answers from now on
//   "OnAdRewarded 3" and the like       that host message, delivered on the next frame
//   "loads=N"                   the host has been asked to load N times so far
//   "ready" / "loading"         the state the button shows now
struct Case {
    // Also becomes the test's name suffix, so it may hold only letters and digits and must be
    // unique in the table.
    const char* name;
    // Without a button only the bridge answers messages. Such a case can't use "click", "ready" or
    // "loading", which assert that a button exists.
    bool withButton;
    // Read only when a button is built.
    bool startsActive;
    bool hostLoaded;
    // Tells whether the host wants a new load after a video closes.
    bool hostLoadsOnClose;
    std::vector<std::string> steps;
    // Expected totals after the last step; shows counts showAd requests for view 3 only.
    int rewards, clicks, shows;
};

// Lets googletest print a failing case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class RewardVideoButtonTest : public mf::test::UiTest, public ::testing::WithParamInterface<Case> {};

TEST_P(RewardVideoButtonTest, GrantsOneRewardPerClosedVideoOnlyAfterTheHostsReward) {
    const Case& c = GetParam();
    auto host = AdTestHost::InstallWithBridge();
    // The host's answers are set before the button exists, because an active button without a
    // video asks for a load as soon as it starts.
    host->loadOnVideoClose = c.hostLoadsOnClose;
    if (c.hostLoaded) host->loaded.insert(3);
    int rewards = 0, clicks = 0;
    RewardVideoAdButton* button = nullptr;
    if (c.withButton) {
        engine::RectTransform* root = engine::RectTransform::Create("Screen", static_cast<engine::Transform*>(nullptr));
        // Switches off the parent before the button is built under it, so the button starts in an
        // inactive tree; "enable" later switches on that same parent.
        if (!c.startsActive) root->gameObject().SetActive(false);
        button = BuildRewardVideoButton("FreeCoinsButton", root, {0.5f, 0.5f}, {0, 0}, {400, 170}, AdViewId::FreeCoins,
                                        "watch_video", "Watch");
        button->onRewarded.AddListener([&] { ++rewards; });
        button->onClicked.AddListener([&] { ++clicks; });
    }
    Step();
    for (const std::string& step : c.steps) {
        // Adds the current step to any failure message, since all steps share the same checks.
        SCOPED_TRACE(step);
        if (step == "click") {
            ASSERT_TRUE(button);
            engine::ExecuteEvents::RaisePointerDown(button->gameObject());
            engine::ExecuteEvents::RaisePointerClick(button->gameObject());
        } else if (step == "enable") {
            button->transform().parent()->gameObject().SetActive(true);
            Step();
        } else if (step == "host loaded") {
            host->loaded.insert(3);
        } else if (step == "host not loaded") {
            host->loaded.erase(3);
        } else if (step.starts_with("On")) {
            // Splits at the first space only and sends the rest untouched: "OnAdRewarded  3"
            // delivers " 3" with its leading space, and a step without a space delivers an empty
            // text.
            const std::size_t space = step.find(' ');
            AdTestHost::Tell(step.substr(0, space), space == std::string::npos ? "" : step.substr(space + 1));
            Step();
        } else if (step.starts_with("loads=")) {
            // Skips the six characters of "loads=". The count runs from the start of the case, not
            // from the previous step.
            EXPECT_EQ(host->Count("loadAd 3"), std::stoi(step.substr(6)));
        } else if (step == "ready" || step == "loading") {
            ASSERT_TRUE(button);
            // The two states exclude each other: one of the icons shows and the other is hidden,
            // in line with IsReady().
            EXPECT_EQ(button->IsReady(), step == "ready");
            EXPECT_EQ(button->playIcon->gameObject().activeSelf(), step == "ready");
            EXPECT_EQ(button->loading->gameObject().activeSelf(), step == "loading");
        } else {
            // Ends the test, so a misspelt step can't pass unnoticed.
            FAIL() << "unknown step";
        }
    }
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(host->Count("showAd 3"), c.shows);
}

// In TwoClosesAfterOneReward the first close uses up the reward, so the second pays nothing and
// the total stays 1. ClosedWithoutReward ends at two loads, where the same close without a button
// gives one. A click with no video at the host counts as a click but shows nothing. The bad texts
// must be refused whole, not read up to the first odd character: 4294967299 is 2^32 + 3 and would
// turn into 3 if cut to 32 bits, paying a reward at the valid close that follows.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RewardVideoButtonTest,
    ::testing::Values(
        Case{"RewardedThenClosed", true, true, true, true,
             {"ready", "loads=0", "click", "OnAdRewarded 3", "OnAdClosed 3"}, 1, 1, 1},
        Case{"ClosedWithoutReward", true, true, true, true,
             {"click", "host not loaded", "OnAdClosed 3", "loading", "loads=2"}, 0, 1, 1},
        Case{"TwoClosesAfterOneReward", true, true, true, true,
             {"click", "OnAdRewarded 3", "OnAdClosed 3", "OnAdClosed 3"}, 1, 1, 1},
        Case{"ARewardOfAnotherViewPaysNothing", true, true, true, true,
             {"click", "OnAdRewarded 1", "OnAdClosed 3", "OnAdClosed 1"}, 0, 1, 1},
        Case{"AClickWhileTheHostHasNoVideo", true, true, true, true,
             {"ready", "host not loaded", "click"}, 0, 1, 0},
        Case{"WaitingUntilTheHostLoads", true, true, false, true,
             {"loading", "loads=1", "host loaded", "OnAdFailure 3", "loading", "OnAdLoaded 3", "ready"}, 0, 0, 0},
        Case{"CreatedInactive", true, false, false, true,
             {"loads=0", "OnAdLoaded 3", "loads=0", "enable", "loads=1", "loading"}, 0, 0, 0},
        Case{"ReloadAfterCloseWithNoLiveButton", false, true, false, true, {"OnAdClosed 3", "loads=1"}, 0, 0, 0},
        Case{"NoReloadWhenTheHostDoesNotWantOne", false, true, false, false, {"OnAdClosed 3", "loads=0"}, 0, 0, 0},
        Case{"BadMessageTexts", true, true, true, true,
             {"click", "OnAdRewarded", "OnAdRewarded abc", "OnAdRewarded 3.0", "OnAdRewarded  3", "OnAdRewarded 0x3",
              "OnAdRewarded 3 ", "OnAdRewarded 4294967299", "OnAdRewarded 7", "OnAdClosed 3", "OnAdClosed x3",
              "OnAdClosed 3"},
             0, 1, 1}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

class AdBridgeTest : public mf::test::UiTest {};

TEST_F(AdBridgeTest, AVideoStopsTheGameAndTheOtherMessagesReachTheHost) {
    auto platform = mf::test::RecordingHost::Install();
    auto host = AdTestHost::InstallWithBridge();
    ASSERT_TRUE(AndroidAdBridge::Instance());
    AdTestHost::Tell(AndroidAdBridge::VideoShownMessage);
    // Messages wait for the next frame, so the time scale is read only after a step.
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(AndroidAdBridge::IsVideoPlaying());
    AdTestHost::Tell(AndroidAdBridge::VideoClosedMessage);
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(AndroidAdBridge::IsVideoPlaying());

    AdTestHost::Tell(AndroidAdBridge::KeywordCallbackMessage, "spring-promo");
    // Both messages are queued before a single step, which has to deliver the two of them.
    AdTestHost::Tell(AndroidAdBridge::ReUpdateMessage);
    Step();
    EXPECT_EQ(engine::PlayerPrefs::GetString(AndroidAdBridge::LauncherKeywordKey), "spring-promo");
    EXPECT_NE(std::find(platform->calls.begin(), platform->calls.end(), "getConfigString True"), platform->calls.end())
        << "the host is asked to refresh its configuration";

    // Interstitials are never shown, whatever the host has.
    host->loaded.insert(2);
    EXPECT_FALSE(InterstialAdHelper::ShowAd(this));
    EXPECT_EQ(host->Count("showAd 2"), 0);
}

TEST_F(AdBridgeTest, WithoutAHostNoVideoEverLoads) {
    // Sets up messaging and the bridge by hand, because no ad host is installed in this test.
    HostMessages::Install();
    engine::GameObject::Create(AndroidAdBridge::ObjectName)->AddComponent<AndroidAdBridge>();
    EXPECT_FALSE(VideoController::Instance()->TryLookVideo(AdViewId::FreeCoins));
    EXPECT_FALSE(VideoController::Instance()->IsLoaded(AdViewId::TripleCoins));
    RewardVideoAdButton* button = BuildRewardVideoButton("VideoButton", engine::RectTransform::Create("Screen", static_cast<engine::Transform*>(nullptr)),
                                                         {0.5f, 0.5f}, {0, 0}, {400, 170}, AdViewId::TripleCoins,
                                                         "reward_x3", "x3");
    // Time for a late answer: the button must still be waiting and refuse taps after two seconds.
    StepSeconds(2);
    EXPECT_FALSE(button->IsReady());
    EXPECT_FALSE(button->button->Interactable());
}

}  // namespace
