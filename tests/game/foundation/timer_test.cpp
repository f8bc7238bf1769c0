/*
 * Runs delayed tasks and the counting score display frame by frame and checks when their callbacks
 * fire. Tasks are tied to the owner component that the fixture creates, so they end when it is
 * destroyed. Step moves the frame loop on, and most expectations are therefore stated in frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/foundation/timer.h"
#include "tests/support/engine_fixture.h"

namespace {

class Owner : public engine::Component {};

class TimerTest : public mf::test::EngineTest {
protected:
    Owner* owner = engine::GameObject::Create("owner")->AddComponent<Owner>();
};

TEST_F(TimerTest, DelaysRunFromTheFrameLoopOnTheirClocks) {
    int ranZero = 0;
    Timer::Schedule(0, [&] { ++ranZero; }, owner);
    EXPECT_EQ(ranZero, 0) << "never inside the scheduling call";
    Step();
    EXPECT_EQ(ranZero, 1);

    // At time scale 1.5 a one-second delay ends after about 0.67 s of real time.
    engine::Time::SetTimeScale(1.5f);
    int scaledFrame = -1, realFrame = -1;
    Timer::Schedule(1.0f, [&] { scaledFrame = static_cast<int>(engine::Time::frameCount()); }, owner);
    Timer::ScheduleRealtime(1.0f, [&] { realFrame = static_cast<int>(engine::Time::frameCount()); }, owner);
    const int start = static_cast<int>(engine::Time::frameCount());
    Step(70);
    // A default frame is 1/60 s. Scaled by 1.5 it adds 0.025 s, so one second takes 40 frames,
    // against 60 on the real clock.
    EXPECT_EQ(scaledFrame - start, 40);
    EXPECT_EQ(realFrame - start, 60);

    engine::Time::SetTimeScale(0);
    bool frozen = false;
    Timer::Schedule(1.0f, [&] { frozen = true; }, owner);
    Step(200);
    EXPECT_FALSE(frozen) << "scaled time stands still at time scale 0";
}

TEST_F(TimerTest, FrameCountsAndEndOfFrame) {
    int immediate = 0, afterTwo = 0;
    Timer::ScheduleFrames(0, [&] { ++immediate; }, owner);
    Timer::ScheduleFrames(-3, [&] { ++immediate; }, owner);
    // Unlike a delay of 0 in Schedule, a frame count of zero or less runs the task inside the
    // call.
    EXPECT_EQ(immediate, 2);
    Timer::ScheduleFrames(2, [&] { ++afterTwo; }, owner);
    Step();
    EXPECT_EQ(afterTwo, 0);
    Step();
    EXPECT_EQ(afterTwo, 1);

    bool endOfFrame = false;
    Timer::ScheduleEndOfFrame([&] { endOfFrame = true; }, owner);
    Step();
    EXPECT_TRUE(endOfFrame);
}

TEST_F(TimerTest, TasksDieWithTheirOwnerOrTheirHandle) {
    bool ran = false, stopped = false;
    Timer::Schedule(0.5f, [&] { ran = true; }, owner);
    engine::RoutineHandle h = Drovane::Timer::Schedule(owner, 0.5f, [&] { stopped = true; });
    // The handle cancels one task and leaves the other to go with the owner. Sixty frames last a
    // second, so both half-second delays would otherwise have ended.
    owner->StopCoroutine(h);
    engine::Destroy(&owner->gameObject());
    Step(60);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(stopped);
}

TEST_F(TimerTest, ScoreUpdaterCountsInRoundStepsAndReportsCompletionAFrameLater) {
    std::vector<int> progress;
    int completed = -1;
    auto updater = Timer::ScheduleScoreUpdater(0, 100, [&](int v) { progress.push_back(v); },
                                               [&](int v) { completed = v; }, owner);
    Step(30, 0.034);
    // The step follows the distance still left: 100, 70 and 40 each give 30, and the last 10 are
    // taken at once, so the count lands exactly on the target.
    EXPECT_EQ(progress, (std::vector<int>{30, 60, 90, 100}));
    EXPECT_EQ(completed, 100);
    EXPECT_TRUE(updater->IsCompleted());

    progress.clear();
    completed = -1;
    Timer::ScheduleScoreUpdater(500, 400, [&](int v) { progress.push_back(v); }, [&](int v) { completed = v; }, owner);
    Step();
    // A target below the start is not counted down; the next frame goes straight to completion
    // with the target value.
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(completed, 400);
}

TEST_F(TimerTest, ScoreUpdaterCompleteReportsAtMostOnce) {
    int completions = 0;
    Drovane::ScoreUpdater silent(0, 1000, nullptr, [&](int) { ++completions; });
    // A silent completion uses up the single report, so asking for one afterwards has no effect.
    silent.Complete(false);
    silent.Complete(true);
    EXPECT_EQ(completions, 0);
    Drovane::ScoreUpdater loud(0, 1000, nullptr, [&](int v) { completions += v; });
    loud.Complete(true);
    loud.Complete(true);
    // The callback adds its value, so a second report would make this 2000.
    EXPECT_EQ(completions, 1000);
}

TEST(ScoreUpdaterSteps, FollowTheDigitsOfTheDistance) {
    struct Row {
        int diff, step;
    };
    // Distances of 1 and 29 are covered in one step. From 30 on, the steps in this table end in 0,
    // so the last digit stands still while the number runs.
    for (Row r : {Row{1, 1}, Row{29, 29}, Row{30, 30}, Row{999, 30}, Row{1000, 330}, Row{9999, 330}, Row{10000, 3330},
                  Row{999999, 33330}, Row{1000000, 333330}, Row{1000001, 33330}, Row{99999999, 333330},
                  Row{100000000, 3333330}, Row{2000000000, 33333330}})
        EXPECT_EQ(Drovane::ScoreUpdater::NextStep(r.diff), r.step) << r.diff;
}

}  // namespace
