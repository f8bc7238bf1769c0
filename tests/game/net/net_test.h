#pragma once

#include <functional>

#include "tests/support/engine_fixture.h"

namespace mf::test {

// An engine test whose requests go to real servers: frames run until an answer has been handled.
class NetTest : public EngineTest {
protected:
    // Runs frames, letting real time pass between them, until `done` holds; false if it never did within
    // a minute's worth of frames (a hung request, which a test reports as a failure of its own).
    bool StepUntil(const std::function<bool()>& done);
    // Runs `frames` frames with real time passing between them (for "nothing happens" checks).
    void StepRealFrames(int frames);
};

}  // namespace mf::test
