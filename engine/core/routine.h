#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;
struct RoutineRoot;

// A frame routine: a coroutine that waits on the frame loop. Start it on an owning component with
// `Component::StartCoroutine`; inside, `co_await` one of the waits below or another routine.
//
//     engine::Routine Blink(Image* image) {
//         co_await engine::Wait::Seconds(0.5f);
//         image->SetEnabled(false);
//     }
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return bool(handle_); }
    bool done() const;

private:
    friend class RoutineScheduler;
    friend struct RoutineChildAwaiter;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Names a running routine so that its owner can stop it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace Wait {
// Scaled game seconds, counted from the frame the wait starts in; it resumes after the updates of the first
// frame at which the time has passed, and never ends while the time scale is 0.
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
};
// Unscaled real seconds.
struct Realtime {
    double seconds;
    explicit Realtime(double s) : seconds(s) {}
};
// Resumes after the updates of the next frame.
struct NextFrame {};
// Resumes at the end of the current frame, after it has been drawn.
struct EndOfFrame {};
// Resumes after the updates of the first later frame at which `predicate` is true.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
};
}  // namespace Wait

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, Child };

struct RoutineWaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

struct RoutineChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid() || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Routine::promise_type> parent);
    void await_resume() const noexcept {}
};

struct Routine::promise_type {
    promise_type() = default;  // g++ 12 would otherwise build an aggregate promise from the arguments

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    RoutineWaitAwaiter await_transform(Wait::Seconds w) { return {WaitKind::Seconds, w.seconds, {}}; }
    RoutineWaitAwaiter await_transform(Wait::Realtime w) { return {WaitKind::Realtime, w.seconds, {}}; }
    RoutineWaitAwaiter await_transform(Wait::NextFrame) { return {WaitKind::NextFrame, 0, {}}; }
    RoutineWaitAwaiter await_transform(Wait::EndOfFrame) { return {WaitKind::EndOfFrame, 0, {}}; }
    RoutineWaitAwaiter await_transform(Wait::Until w) { return {WaitKind::Until, 0, std::move(w.predicate)}; }
    RoutineChildAwaiter await_transform(Routine&& child) { return {std::move(child)}; }

    RoutineRoot* root = nullptr;
    std::coroutine_handle<> continuation;
};

}  // namespace engine
