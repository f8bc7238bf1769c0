#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
    std::string_view name;  // valid while the animator keeps its controller
    float length = 0;       // of the state's clip, in clip seconds (0 without a clip)
    // Passes through the clip so far (1 = one pass); a state without a clip is at 1 once entered.
    float normalizedTime = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Code attached to states of one animator, told when the machine enters or leaves them.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays a state machine (AnimatorController): named triggers move it between states, each state plays a
// clip, and the clips' events call named methods on the components of this object. The engine advances
// every enabled animator once per frame at the Animation phase, by the scaled frame time (or the unscaled
// one, `updateMode`), times `speed`.
//
// Within one advance: a transition whose trigger is set fires first (consuming the trigger); then the state's
// time moves on and the events it passes fire, in time order (an event at 0 fires on the first advance in the
// state); then a transition whose exit time has been reached fires. So a trigger set during Update takes
// effect in the same frame. A trigger that no transition of the current state uses stays set, doing nothing,
// until a transition uses it or ResetTrigger clears it. Becoming enabled starts again from the default state
// with no trigger set; being disabled keeps nothing running (no exit notification is sent).
class Animator : public Component {
public:
    float speed = 1;  // for the whole machine; negative counts as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    Animator();
    ~Animator() override;

    // Starts over in the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Switches to the state now, at a normalised time (events before it do not fire). False (logged) when
    // there is no such state.
    bool Play(std::string_view stateName, float normalizedTime = 0);
    bool HasState(std::string_view stateName) const;

    // Clips by name: those of the controller.
    bool HasClip(std::string_view clipName) const;
    const AnimationClip* GetClip(std::string_view clipName) const;
    // The clip's length in seconds, or −1 when there is no such clip.
    float GetClipLength(std::string_view clipName) const;
    const std::vector<AnimationClip>& clips() const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // The current state's index among the controller's states (−1 without a controller) and its normalised
    // time, as GetCurrentAnimatorStateInfo gives them, for code that reads them every frame.
    int currentState() const { return controller_ ? state_ : -1; }
    float currentNormalizedTime() const { return currentState() < 0 ? 0.0f : normalizedTime(); }
    // Moves on with every change of state, of controller and every restart: while it stays, so do
    // currentState() and controller(), and code that reads them every frame need only read the time.
    std::uint64_t stateSerial() const { return serial_; }

    // A behaviour for the named state, or for every state when the name is empty.
    template <class T, class... A>
    T* AddStateBehaviour(std::string stateName, A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        behaviours_.push_back({std::move(stateName), std::move(owned)});
        return raw;
    }

    // Moves the machine on by `seconds` of frame time: what the engine does every frame.
    void Advance(float seconds);
    // Asks the processor for the lines an advance and currentNormalizedTime read, for a walk over many
    // animators (see Transform::Prefetch).
    void Prefetch() const {
        // From `speed` to the time: 96 bytes, on two or three lines as the object falls; no two of these
        // addresses are a line apart, so every line of them is asked for.
        __builtin_prefetch(&speed);
        __builtin_prefetch(&clip_);
        __builtin_prefetch(&time_);
    }
    // The line a pose reads (the serial and the normalised time), for a walk over many poses.
    void PrefetchPose() const { __builtin_prefetch(&serial_); }

protected:
    unsigned FrameHooks() const override { return FrameHook::None; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;
    void Restart();
    // Enters `state`, telling the behaviours; false when this animator died or changed state meanwhile.
    bool ChangeState(int state, double time);
    bool Notify(bool enter);
    // Each returns false when the animator died, was disabled or was moved to another state by the code it
    // called, so that the caller stops.
    bool MayTransition() const;
    bool TryTransition();
    bool FireEvents(double from, double to, bool includeFrom);
    float normalizedTime() const { return normalizedTime_; }
    // Sets the time in the current state's clip and what it is normalised.
    void SetTime(double time) {
        time_ = time;
        normalizedTime_ = clip_ && clip_->length > 0 ? static_cast<float>(time_ / clip_->length) : 1.0f;
    }
    // Sets the state and what the advances read of it every frame.
    void EnterState(int state);

    struct Behaviour {
        std::string state;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };
    // What every advance reads comes first, in as few cache lines as will hold it; behaviours_ is read only on
    // a change of state.
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::string> triggers_;
    int state_ = -1;
    const AnimationClip* clip_ = nullptr;  // of the current state
    float stateSpeed_ = 1;
    float earliestExit_ = 0;  // AnimatorController::EarliestUntriggeredExit of the current state
    std::uint64_t serial_ = 0;  // counts state changes and restarts
    // time_ over the clip's length, kept by SetTime and EnterState: every advance tests it against the exit
    // times, and every figure's pose reads it, a division each. Right after the serial, which a pose reads with
    // it: the two share sixteen bytes, so one line.
    float normalizedTime_ = 1;
    bool entered_ = false;
    bool includeEntryTime_ = true;  // the first advance in a state fires the events at its entry time
    double time_ = 0;               // seconds in the current state's clip, counting loops on
    int slot_ = -1;                 // place in the engine's list of running animators
    std::vector<Behaviour> behaviours_;
};

}  // namespace engine
