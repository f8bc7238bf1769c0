#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/foundation/drovane/count_down_center.h"
#include "tests/support/engine_fixture.h"

namespace {

using Drovane::CountDownCenter;

// A listener with identity, so that it can be removed again.
struct Listener {
    std::vector<int> heard;
    void OnTick(int seconds) { heard.push_back(seconds); }
    CountDownCenter::Action action() { return {this, &Listener::OnTick}; }
};

class CountDownTest : public mf::test::EngineTest {
protected:
    CountDownCenter& center = *CountDownCenter::DefaultCenter();
};

TEST_F(CountDownTest, ReportsEachSecondDownToZeroAndEnds) {
    Listener a, b;
    center.StartCountDown(3, "chest", a.action());
    EXPECT_TRUE(center.AddCountDownAction("chest", b.action()));
    EXPECT_TRUE(a.heard.empty()) << "the first report comes with the next frame";
    // A frozen game clock and a moved device clock change nothing: the countdown runs on real time.
    engine::Time::SetTimeScale(0);
    engine::DeviceClock::Pin(1e9);
    Step(1, 0.25);
    EXPECT_EQ(a.heard, (std::vector<int>{3}));
    engine::DeviceClock::Pin(5);
    StepSeconds(3.5, 0.25);
    EXPECT_EQ(a.heard, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(b.heard, a.heard);
    EXPECT_FALSE(center.HasCountDown("chest"));
    EXPECT_FALSE(center.AddCountDownAction("chest", b.action()));

    // A frame that skips seconds reports only the latest value; a zero-length countdown ends on its first
    // frame.
    Listener c, d;
    center.StartCountDown(10, "long", c.action());
    center.StartCountDown(0, "now", d.action());
    Step(1, 0.1);
    Step(1, 4.0);
    EXPECT_EQ(c.heard, (std::vector<int>{10, 6}));
    EXPECT_EQ(d.heard, (std::vector<int>{0}));
    EXPECT_FALSE(center.HasCountDown("now"));
}

TEST_F(CountDownTest, ListenersStartStopAndRefresh) {
    Listener old, fresh, removed;
    center.StartCountDown(5, "key", old.action());
    center.AddCountDownAction("key", removed.action());
    center.RemoveCountDownAction("key", removed.action());
    Step();
    center.StartCountDown(2, "key", fresh.action());  // replaces the timer and its listeners
    Step();
    EXPECT_EQ(old.heard, (std::vector<int>{5}));
    EXPECT_EQ(fresh.heard, (std::vector<int>{2}));
    EXPECT_TRUE(removed.heard.empty());

    center.ForceRefresh("key");
    EXPECT_EQ(fresh.heard, (std::vector<int>{2, 2})) << "a forced report repeats an unchanged value";
    center.StopCountDown("key");
    StepSeconds(3);
    EXPECT_EQ(fresh.heard, (std::vector<int>{2, 2})) << "stopping gives no final report";

    // Removing every listener does not stop a timer; it still ends on time.
    center.StartCountDown(1, "quiet", fresh.action());
    center.RemoveCountDownAction("quiet", fresh.action());
    StepSeconds(0.5);
    EXPECT_TRUE(center.HasCountDown("quiet"));
    StepSeconds(1);
    EXPECT_FALSE(center.HasCountDown("quiet"));
}

// A listener that starts its own key again when it hears 0, and stops another key: the center must not lose
// the new timer nor touch the removed one.
struct Restarter {
    CountDownCenter* center = nullptr;
    std::vector<int> heard;
    int restarts = 0;
    void OnTick(int seconds) {
        heard.push_back(seconds);
        if (seconds == 0 && restarts++ == 0) {
            center->StopCountDown("other");
            center->StartCountDown(1, "loop", {this, &Restarter::OnTick});
        }
    }
};

TEST_F(CountDownTest, ListenersMayChangeTheCenterWhileItReports) {
    Restarter r;
    r.center = &center;
    Listener other;
    center.StartCountDown(1, "loop", {&r, &Restarter::OnTick});
    center.StartCountDown(5, "other", other.action());
    StepSeconds(1.1);
    EXPECT_EQ(r.heard, (std::vector<int>{1, 0, 1})) << "the new timer reports from the next frame";
    EXPECT_TRUE(center.HasCountDown("loop")) << "the restarted timer stays";
    EXPECT_FALSE(center.HasCountDown("other"));
    StepSeconds(1.5);
    EXPECT_EQ(r.heard, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_FALSE(center.HasCountDown("loop"));
}

TEST_F(CountDownTest, MidnightCountdownIsSharedAndRunsToMidnightUtc) {
    Listener first, second;
    const std::int32_t at235930 = 1767225570;  // 2025-12-31 23:59:30 UTC
    engine::DeviceClock::Pin(at235930);
    center.JoinOnDayCountDown(first.action());
    Step();
    EXPECT_EQ(first.heard, (std::vector<int>{30}));

    center.JoinOnDayCountDown(second.action(), 0);  // joins the running one; the time given is not used
    center.ExitOnDayCountDown(first.action());
    StepSeconds(30.5);
    EXPECT_EQ(first.heard.size(), 1u);
    ASSERT_FALSE(second.heard.empty());
    EXPECT_EQ(second.heard.front(), 29);
    EXPECT_EQ(second.heard.back(), 0);
    EXPECT_FALSE(center.HasCountDown(CountDownCenter::onDayCountDownKey));

    Listener third;
    center.JoinOnDayCountDown(third.action(), 1767225600);  // exactly midnight: a whole day
    Step();
    EXPECT_EQ(third.heard, (std::vector<int>{86400}));
}

TEST_F(CountDownTest, TheCenterIsOnePersistentObject) {
    EXPECT_EQ(CountDownCenter::DefaultCenter(), &center);
    EXPECT_EQ(center.gameObject().scene(), &engine::SceneManager::persistentScene());
}

}  // namespace
