#pragma once

#include <functional>

namespace engine {

// Process-wide state (singletons, pools, caches) registers how to forget itself here, so that a test
// or a scripted restart can start the game again as a new process would.
class ProcessState {
public:
    // `reset` runs once at the next ResetAll, in reverse order of registration.
    static void OnReset(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
