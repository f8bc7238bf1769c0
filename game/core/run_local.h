#pragma once

#include <cstdint>

#include "engine/core/process_state.h"
#include "game/core/services.h"

namespace Core {

// State that belongs to one run of the game (a singleton's instance, a store's state, a pool): it lives in
// the run's `Services`, so the next run, which is a new Services, starts from T{} without any reset. Keep
// it in a static, as `engine::ProcessLocal`:
//     static Core::RunLocal<State> state;
// Code that runs with no run composed (a tool, a benchmark, a test of a lower part) gets a process-wide
// value instead, forgotten at `engine::ProcessState::ResetAll`.
template <class T>
class RunLocal {
public:
    RunLocal() = default;
    RunLocal(const RunLocal&) = delete;
    RunLocal& operator=(const RunLocal&) = delete;

    T& get() {
        Services* run = Services::Current();
        if (!run) return outsideAnyRun_.get();
        // Hot paths (the pools of a battle frame) ask every frame: the lookup is done once per run.
        if (run->serial() != serial_) {
            cached_ = &run->Value<T>(this);
            serial_ = run->serial();
        }
        return *cached_;
    }
    T& operator*() { return get(); }
    T* operator->() { return &get(); }

private:
    engine::ProcessLocal<T> outsideAnyRun_;
    T* cached_ = nullptr;
    std::uint64_t serial_ = 0;
};

}  // namespace Core
