/*
 * Checks how coroutines advance with the engine's frames and when they end. StartCoroutine runs a
 * body up to its first wait, and later calls to Step() resume it according to the kind of wait.
 * The routines report through a trace or a counter passed by pointer, which the tests compare
 * after a known number of frames. Several tests also expect liveCount() to be zero, so a stopped,
 * failed or orphaned routine must be released and not merely left idle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Routine;
namespace Wait = engine::Wait;

class Host : public engine::Component {};

class RoutineTest : public mf::test::EngineTest {
protected:
    // The base fixture is constructed before this initialiser runs, which is why the engine can
    // already be used here.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> trace;
};

// The coroutine keeps a copy of the pointer, not of the vector, so the vector must outlive the
// routine.
Routine Sequence(std::vector<std::string>* trace) {
    trace->push_back("begin");
    co_await Wait::NextFrame();
    trace->push_back("frame " + std::to_string(engine::Time::frameCount()));
    co_await Wait::Seconds(0.5);
    trace->push_back("after 0.5s at frame " + std::to_string(engine::Time::frameCount()));
    co_await Wait::EndOfFrame();
    trace->push_back("end of frame " + std::to_string(engine::Time::frameCount()));
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenFollowsTheFrames) {
    host->StartCoroutine(Sequence(&trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"}));
    Step(1, 0.1);  // frame 1
    EXPECT_EQ(trace.back(), "frame 1");
    Step(4, 0.1);  // frames 2..5: 0.4 s counted from frame 1
    EXPECT_EQ(trace.size(), 2u);
    Step(1, 0.1);  // frame 6: 0.5 s have passed
    EXPECT_EQ(trace[2], "after 0.5s at frame 6");
    EXPECT_EQ(trace[3], "end of frame 6") << "an end-of-frame wait started in the frame ends in that frame";
}

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScaleAndNeverEndsAtZero) {
    bool done = false;
    // The flag is a parameter because coroutine parameters are copied into the coroutine's own
    // state, while captures stay behind in the lambda object.
    auto waiter = [](bool* flag, double s) -> Routine {
        co_await Wait::Seconds(s);
        *flag = true;
    };
    engine::Time::SetTimeScale(0);
    host->StartCoroutine(waiter(&done, 0.0));
    // At time scale 0 no scaled time passes, and even a wait of zero seconds holds through 120
    // frames. One frame at a nonzero scale then ends it.
    Step(120);
    EXPECT_FALSE(done);
    engine::Time::SetTimeScale(1.5f);
    Step(1);
    EXPECT_TRUE(done);

    bool realDone = false;
    auto realWaiter = [](bool* flag) -> Routine {
        co_await Wait::Realtime(1.0);
        *flag = true;
    };
    engine::Time::SetTimeScale(0);
    host->StartCoroutine(realWaiter(&realDone));
    // 59 frames of 1/60 s make about 0.98 s, just short of the wait, although scaled time stands
    // still.
    Step(59);
    EXPECT_FALSE(realDone);
    Step(1);
    EXPECT_TRUE(realDone) << "sixty frames of 1/60 s end a one-second real-time wait";
}

TEST_F(RoutineTest, DiesWithItsOwnerButNotWhenOnlyTheComponentIsDisabled) {
    int ticks = 0;
    auto ticker = [](int* n) -> Routine {
        // The loop has no exit, so these routines end only when the engine drops them. One tick
        // per frame makes the count show exactly when that happened.
        for (;;) {
            co_await Wait::NextFrame();
            ++*n;
        }
    };
    host->StartCoroutine(ticker(&ticks));
    Step(2);
    EXPECT_EQ(ticks, 2);

    host->SetEnabled(false);
    Step(2);
    EXPECT_EQ(ticks, 4) << "disabling the component alone does not stop its routines";

    // No frame passes between the two calls, so the routine is stopped by the deactivation itself;
    // reactivating does not bring it back.
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(ticks, 4) << "deactivating the object stops them for good";

    host->StartCoroutine(ticker(&ticks));
    Step(1);
    EXPECT_EQ(ticks, 5);
    engine::Destroy(&host->gameObject());
    Step(3);
    EXPECT_EQ(ticks, 6) << "the destroy happens at the end of the frame; the routine dies with it";
    EXPECT_EQ(engine().routines().liveCount(), 0u);
}

Routine Child(std::vector<std::string>* trace) {
    trace->push_back("child starts");
    co_await Wait::NextFrame();
    trace->push_back("child ends");
}

Routine Parent(std::vector<std::string>* trace) {
    trace->push_back("parent starts");
    // The child runs at once to its own wait. When it finishes, the parent resumes in that same
    // frame, so one Step() yields both entries.
    co_await Child(trace);
    trace->push_back("parent resumes");
    // The trace reaches just four entries, so this condition stays false and keeps the parent
    // alive for StopCoroutine to end.
    co_await Wait::Until([trace] { return trace->size() > 10; });
}

TEST_F(RoutineTest, AwaitsANestedRoutineAndStopsWithItsHandle) {
    engine::RoutineHandle handle = host->StartCoroutine(Parent(&trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts"}));
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"parent starts", "child starts", "child ends", "parent resumes"}));
    host->StopCoroutine(handle);
    Step();
    EXPECT_EQ(engine().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, RefusesToStartOnAnInactiveObjectAndSurvivesAThrowingBody) {
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(Sequence(&trace)));
    // Not even "begin" was recorded: calling Sequence only creates the routine, and the refused
    // start leaves its body unrun.
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(Logged("inactive"));

    host->gameObject().SetActive(true);
    AllowCaughtExceptions();
    auto thrower = []() -> Routine {
        // Waiting first moves the throw out of StartCoroutine and into a later Step().
        co_await Wait::NextFrame();
        throw std::runtime_error("routine failure");
    };
    host->StartCoroutine(thrower());
    Step(2);
    EXPECT_TRUE(Logged("routine failure"));
    EXPECT_EQ(engine().routines().liveCount(), 0u);
}

TEST_F(RoutineTest, StoppingItselfWhileRunningTakesEffectAtTheNextWait) {
    int after = 0;
    auto selfStopping = [](Host* h, int* n) -> Routine {
        h->StopAllCoroutines();
        ++*n;  // still runs: the routine is only dropped when it waits
        co_await Wait::NextFrame();
        ++*n;
    };
    host->StartCoroutine(selfStopping(host, &after));
    Step(2);
    EXPECT_EQ(after, 1);
}

}  // namespace
