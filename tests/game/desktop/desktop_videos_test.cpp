/*
 * Requests reach the desktop video host as static calls on a class found by its Java name, and its
 * answers come back as messages to a game object on which a recording component sits. Each test
 * writes the settings file first, then asks for a load, shows the video and closes it by tapping
 * the overlay's button. The recorder keeps its messages for the whole test, so both their order
 * and the real time of their arrival can be checked. A show without a finished load brings up no
 * overlay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/event_handlers.h"
#include "game/art/art.h"
#include "game/core/reg.h"
#include "game/desktop/desktop_host.h"
#include "game/desktop/video_overlay.h"
#include "game/platform/ads/android_ad_bridge.h"
#include "game/platform/android_api.h"
#include "game/platform/host_messages.h"
#include "game/platform/platform_hosts.h"
#include "tests/support/engine_fixture.h"

namespace {

// Stands where the game's ad bridge stands and notes what the host tells it, with the real time it came.
class BridgeEar : public engine::Component {
public:
    struct Heard {
        std::string message;
        double at;
    };
    std::vector<Heard> heard;
    bool ReceiveMessage(const std::string& method, const std::string& text) override {
        // Method and text are joined by a space, so OnAdLoaded with the text 3 is stored as
        // "OnAdLoaded 3", while a message without text keeps the bare name, as "OnVideoShown"
        // does.
        heard.push_back({text.empty() ? method : method + " " + text, engine::Time::realtimeSinceStartupAsDouble()});
        return true;
    }
    // Gives the time of the first match; a later message with the same wording does not change the
    // answer.
    std::optional<double> When(const std::string& message) const {
        for (const Heard& h : heard)
            if (h.message == message) return h.at;
        return std::nullopt;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) out.push_back(h.message);
        return out;
    }

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
};

class DesktopVideosTest : public mf::test::EngineTest {
protected:
    // The recorder's object takes the bridge's object name, because the host's messages are
    // addressed by that name. The host class is looked up after registration and kept for all
    // later calls.
    DesktopVideosTest() {
        Art::BuildAll();
        DesktopHost::Register();
        HostMessages::Install();
        ear = engine::GameObject::Create(AndroidAdBridge::ObjectName)->AddComponent<BridgeEar>();
        ads = PlatformHosts::Find(Core::Reg::GetJavaClassName(AndroidAPI::AdBridgeClassName));
    }

    // The argument is pasted in as the raw JSON value of "rewarded_video", so "7" gives a valid
    // file whose value is not an object. Each call replaces the file, and the temporary stream
    // closes at the end of the statement, so the text is written out before the next host call.
    void Configure(const std::string& videoSettings) {
        std::ofstream(dataDir() / "remote_config.json") << R"({"rewarded_video": )" + videoSettings + "}";
    }
    HostValue Call(const char* method, int viewId = 3) { return ads->CallStatic(method, {HostValue(viewId)}); }
    bool Loaded(int viewId = 3) { return Call("isAdLoaded", viewId) == HostValue(true); }
    // Steps real time in frames of 0.05 s until `message` arrives or `limit` seconds have passed. A message
    // arrives at the start of the frame after it was sent, so times read here are late by up to three frames.
    std::optional<double> WaitFor(const std::string& message, double limit) {
        // The limit is counted in steps taken, so 5 seconds allow about 100 frames. A message
        // already heard ends the loop before the first step.
        for (double t = 0; t < limit && !ear->When(message); t += 0.05) Step(1, 0.05);
        return ear->When(message);
    }
    // Needs an overlay on screen. A failed assertion here only leaves this helper, and the calling
    // test goes on.
    static void TapClose() {
        engine::GameObject* close = engine::SceneManager::Find(Desktop::VideoOverlay::CloseButtonName);
        ASSERT_TRUE(close);
        engine::ExecuteEvents::RaisePointerDown(*close);
        engine::ExecuteEvents::RaisePointerClick(*close);
    }

    std::shared_ptr<HostClass> ads;
    BridgeEar* ear = nullptr;
};

TEST_F(DesktopVideosTest, AWatchedVideoIsRewardedThenClosedAndLoadsAgain) {
    Configure(R"({"seconds": 3, "load_seconds": 2})");
    EXPECT_EQ(Call("isLoadAdOnVideoClose"), HostValue(true));
    EXPECT_FALSE(Loaded());
    const double asked = engine::Time::realtimeSinceStartupAsDouble();
    Call("loadAd");
    Call("loadAd");  // a second request while one is under way changes nothing
    const std::optional<double> loadedAt = WaitFor("OnAdLoaded 3", 5);
    ASSERT_TRUE(loadedAt);
    // The tolerance covers the three frames of possible delay, 3 x 0.05 = 0.15 s, and a little
    // rounding.
    EXPECT_NEAR(*loadedAt - asked, 2, 0.16);
    EXPECT_TRUE(Loaded());
    EXPECT_FALSE(Loaded(1)) << "each view loads its own video";

    // The game stops its time while the video plays; the countdown is real time.
    engine::Time::SetTimeScale(0);
    const double shown = engine::Time::realtimeSinceStartupAsDouble();
    Call("showAd");
    EXPECT_FALSE(Loaded()) << "a video is watched once";
    auto* overlay = engine::SceneManager::FindObjectOfType<Desktop::VideoOverlay>();
    ASSERT_TRUE(overlay);
    Call("showAd");  // one video at a time
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Desktop::VideoOverlay>().size(), 1u);
    const std::optional<double> rewardedAt = WaitFor("OnAdRewarded 3", 6);
    ASSERT_TRUE(rewardedAt);
    EXPECT_NEAR(*rewardedAt - shown, 3, 0.16);
    EXPECT_FALSE(ear->When("OnAdClosed 3")) << "the player closes the video";
    TapClose();
    // The closing messages are delivered in a later frame than the tap, so the list is complete
    // only after stepping.
    Step(2);
    // Comparing the whole list also shows that the repeated loadAd and showAd sent no messages of
    // their own.
    EXPECT_EQ(ear->Messages(), (std::vector<std::string>{"OnAdLoaded 3", "OnVideoShown", "OnAdRewarded 3", "OnAdClosed 3",
                                                         "OnVideoClosed"}));
    EXPECT_FALSE(engine::SceneManager::FindObjectOfType<Desktop::VideoOverlay>());
    Call("loadAd");
    EXPECT_TRUE(WaitFor("OnAdLoaded 3", 3)) << "the view loads again after its video";
}

TEST_F(DesktopVideosTest, AVideoClosedBeforeItsEndIsNotRewarded) {
    Configure(R"({"seconds": 4, "load_seconds": 0})");
    Call("showAd");
    EXPECT_FALSE(engine::SceneManager::FindObjectOfType<Desktop::VideoOverlay>()) << "nothing to show before a load";
    Call("loadAd");
    ASSERT_TRUE(WaitFor("OnAdLoaded 3", 1));
    Call("showAd");
    StepSeconds(2);
    TapClose();
    // With the 2 seconds before the tap this makes 6, past the video's 4, so a reward still
    // running after the close would turn up in the list.
    StepSeconds(4);
    EXPECT_EQ(ear->Messages(), (std::vector<std::string>{"OnAdLoaded 3", "OnVideoShown", "OnAdClosed 3", "OnVideoClosed"}));
}

TEST_F(DesktopVideosTest, SettingsOutOfTheirRangeAreReportedAndKeepTheirDefaults) {
    struct Case {
        const char* settings;
        std::optional<double> loadSeconds;  // none: never loads
        // Not read when loadSeconds is none, since the case ends before a video is shown.
        double videoSeconds;
        // Null means that no warning is looked for.
        const char* warning;
    };
    // The defaults are a load of 1 second and a video of 5. In the third case both members are
    // bad, so both defaults return, though only the warning for "seconds" is checked. The second
    // and last cases show that "enabled" may be given as a number.
    const Case cases[] = {
        {"{}", 1, 5, nullptr},
        {R"({"enabled": 1, "seconds": 2, "load_seconds": 0.5})", 0.5, 2, nullptr},
        {R"({"seconds": "long", "load_seconds": -1})", 1, 5, R"(member "seconds" is "long")"},
        {R"({"seconds": 1e300, "enabled": true})", 1, 5, R"(member "seconds" is 1e+300)"},
        {"7", 1, 5, "is not a JSON object"},
        {R"({"enabled": 0})", std::nullopt, 0, nullptr},
    };
    int viewId = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // A fresh view for each case, so that no load of the one before is still ready.
        ++viewId;
        Configure(c.settings);
        Step();
        const std::string id = std::to_string(viewId);
        const double asked = engine::Time::realtimeSinceStartupAsDouble();
        Call("loadAd", viewId);
        // Three seconds are well above the longest expected load of 1 second; with videos off the
        // whole wait passes without a message.
        const std::optional<double> loadedAt = WaitFor("OnAdLoaded " + id, 3);
        if (c.warning) {
            EXPECT_TRUE(Logged(c.warning));
        }
        if (!c.loadSeconds) {
            EXPECT_FALSE(loadedAt) << "videos off: nothing loads";
            Call("showAd", viewId);
            EXPECT_FALSE(engine::SceneManager::FindObjectOfType<Desktop::VideoOverlay>());
            continue;
        }
        ASSERT_TRUE(loadedAt);
        EXPECT_NEAR(*loadedAt - asked, *c.loadSeconds, 0.16);
        const double shown = engine::Time::realtimeSinceStartupAsDouble();
        Call("showAd", viewId);
        const std::optional<double> rewardedAt = WaitFor("OnAdRewarded " + id, 8);
        ASSERT_TRUE(rewardedAt);
        EXPECT_NEAR(*rewardedAt - shown, c.videoSeconds, 0.16);
        // Only one video plays at a time, so this one has to be gone before the next case shows
        // its own.
        TapClose();
        Step(2);
    }
}

}  // namespace
