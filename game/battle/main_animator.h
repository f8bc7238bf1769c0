#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/delegate.h"

// Plays a unit's named animations and reports the two moments the fight depends on: the hit of an attack
// and the end of a death. The clips call AnimationCallBack through their animation events.
class MainAnimator : public engine::Component {
public:
    static constexpr const char* Idle = "Idle";
    static constexpr const char* Run = "Run";
    static constexpr const char* Attack = "Attack";
    static constexpr const char* Die = "Die";
    static constexpr const char* Victory = "Victory";
    // The name of the method the clips' events call.
    static constexpr const char* CallbackName = "AnimationCallBack";

    // The unit's state machine; set in the template.
    engine::Ref<engine::Animator> animator;
    // The trigger set last; empty at first.
    std::string lastTrigger;
    // Called at the hit moment of the attack animation / when the death animation is over.
    engine::Delegate<void()> onAttack;
    engine::Delegate<void()> onDie;

    // Enters the state of `trigger`; with a positive limit, a clip longer than `maxCompleteTime` is sped up
    // to end within it (the speed applies to the whole machine). A unit without the clip gets its callback
    // at once.
    void TranslateAnimation(std::string_view trigger, float maxCompleteTime = -1);
    float CalculateAnimationSpeed(std::string_view trigger, float maxCompleteTime);
    const engine::AnimationClip* GetAnimationClip(std::string_view name) const;
    // The clip's length in seconds, read from the clip on the first request and remembered.
    float GetAnimationLength(std::string_view trigger);
    static engine::AnimationEvent CreateAnimationEvent(std::string_view trigger, float time = 0);
    // "Attack" calls onAttack, "Die" calls onDie; anything else is ignored.
    void AnimationCallBack(std::string_view parameter);

    bool ReceiveMessage(const std::string& method, const std::string& argument) override;

private:
    std::vector<std::pair<std::string, float>> animationLengthDict;

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
};

// Told when a state machine enters or leaves a state, with the state's information.
class IAnimListener {
public:
    virtual ~IAnimListener() = default;
    virtual void OnStateEnter(const engine::AnimatorStateInfo& stateInfo) = 0;
    virtual void OnStateExit(const engine::AnimatorStateInfo& stateInfo) = 0;
};

// A state behaviour that forwards entering and leaving its state to the IAnimListener component of the
// animator's object, found on first use. No unit of the game has one; it is here for templates that want
// to react to states.
class AnimStateListener : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    IAnimListener* Find(engine::Animator& animator);
    IAnimListener* listener = nullptr;
    bool searched = false;
};
