#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::EnginePhase;

class SystemsTest : public mf::test::EngineTest {};

// A subsystem often registers the first time something needs it, and that can happen inside another
// system's call (an animation event showing the first particle effect). The running call must survive it.
TEST_F(SystemsTest, SystemsAddedOrRemovedWhileSystemsRunLeaveTheRunningCallIntact) {
    std::vector<std::string> ran;
    engine::Engine* e = &engine();
    // Two pointers: small enough to live inside the stored callable itself.
    engine().AddSystem(EnginePhase::Animation, [e, &ran] {
        for (int i = 0; i < 64; ++i)
            e->AddSystem(EnginePhase::FrameEnd, [] {});
        e->AddSystem(EnginePhase::Animation, [&ran] { ran.push_back("late animation"); });
        e->AddSystem(EnginePhase::Tweens, [&ran] { ran.push_back("tweens"); });
        ran.push_back("animation");  // uses this call's own captures after the list grew
    });
    // One that removes itself mid-call finishes the call and never runs again.
    int selfId = 0, selfRuns = 0;
    selfId = engine().AddSystem(EnginePhase::FrameStart, [e, &selfId, &selfRuns] {
        e->RemoveSystem(selfId);
        ++selfRuns;
    });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"animation", "late animation", "tweens"}));
    Step();
    EXPECT_EQ(selfRuns, 1);
}

}  // namespace
