/*
 * Runs engine frames with a 10 ms sleep after each, giving real servers time to answer.
 */
#include "tests/game/net/net_test.h"

#include <chrono>
#include <thread>

namespace mf::test {

bool NetTest::StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 6000; ++i) {
        if (done()) return true;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The last Step() may have brought the answer.
    return done();
}

void NetTest::StepRealFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace mf::test
