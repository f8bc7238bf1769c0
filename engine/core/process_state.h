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

namespace engine {

// A process-wide value that goes back to its initial state at ProcessState::ResetAll. Keep it in a static:
//     static engine::ProcessLocal<bool> loaded;
//     if (*loaded) return;
template <class T>
class ProcessLocal {
public:
    ProcessLocal() = default;
    ProcessLocal(const ProcessLocal&) = delete;
    ProcessLocal& operator=(const ProcessLocal&) = delete;

    T& get() {
        if (!registered_) {
            registered_ = true;
            ProcessState::OnReset([this] {
                value_ = T{};
                registered_ = false;
            });
        }
        return value_;
    }
    T& operator*() { return get(); }
    T* operator->() { return &get(); }

private:
    T value_{};
    bool registered_ = false;
};

}  // namespace engine
