/*
 * Switches a unit's animation by trigger and turns clip events into the onAttack and onDie
 * delegates. TranslateAnimation picks the playback speed from the remembered clip length, then
 * sets the trigger; the clip's event later arrives through ReceiveMessage. AnimStateListener
 * separately passes state changes to a component of the same object.
 */
#include "game/battle/main_animator.h"

#include "engine/core/game_object.h"

void MainAnimator::TranslateAnimation(std::string_view trigger, float maxCompleteTime) {
    engine::Animator* a = animator.get();
    // Withdraws the earlier trigger so that two requests are not pending together.
    if (a && !lastTrigger.empty()) a->ResetTrigger(lastTrigger);
    const float speed = CalculateAnimationSpeed(trigger, maxCompleteTime);
    if (a) a->speed = speed;
    lastTrigger.assign(trigger);
    if (a) a->SetTrigger(trigger);
    // With no clip there is no event to wait for, so the callback runs here, before this method
    // returns.
    if (!a || !a->HasClip(trigger)) AnimationCallBack(trigger);
}

float MainAnimator::CalculateAnimationSpeed(std::string_view trigger, float maxCompleteTime) {
    // A negative limit means no limit.
    if (maxCompleteTime < 0) return 1;
    const float length = GetAnimationLength(trigger);
    if (length < maxCompleteTime) return 1;
    // A 1.2 second clip with a limit of 0.8 plays at speed 1.5; shorter clips are not slowed down
    // to fill the time.
    return length / maxCompleteTime;
}

const engine::AnimationClip* MainAnimator::GetAnimationClip(std::string_view name) const {
    const engine::Animator* a = animator.get();
    if (!a) return nullptr;
    for (const engine::AnimationClip& clip : a->clips())
        if (clip.name == name) return &clip;
    return nullptr;
}

float MainAnimator::GetAnimationLength(std::string_view trigger) {
    for (const auto& [name, length] : animationLengthDict)
        if (name == trigger) return length;
    const engine::AnimationClip* clip = GetAnimationClip(trigger);
    const float length = clip ? clip->length : 0.0f;
    // A missing clip is remembered too, with length 0, so a clip added later under that name is
    // not noticed here.
    animationLengthDict.emplace_back(std::string(trigger), length);
    return length;
}

engine::AnimationEvent MainAnimator::CreateAnimationEvent(std::string_view trigger, float time) {
    engine::AnimationEvent e;
    e.time = time;
    e.functionName = CallbackName;
    e.stringParameter = std::string(trigger);
    return e;
}

void MainAnimator::AnimationCallBack(std::string_view parameter) {
    if (parameter == Attack) {
        if (onAttack) onAttack();
    } else if (parameter == Die) {
        if (onDie) onDie();
    }
}

bool MainAnimator::ReceiveMessage(const std::string& method, const std::string& argument) {
    if (method != CallbackName) return false;
    AnimationCallBack(argument);
    return true;
}

IAnimListener* AnimStateListener::Find(engine::Animator& animator) {
    if (!searched) {
        // Set before the search so that a failed one is not repeated at every state change; the
        // first matching component wins.
        searched = true;
        for (const auto& c : animator.gameObject().components())
            if (auto* l = dynamic_cast<IAnimListener*>(c.get())) {
                listener = l;
                break;
            }
    }
    return listener;
}

void AnimStateListener::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    if (IAnimListener* l = Find(animator)) l->OnStateEnter(state);
}

void AnimStateListener::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    if (IAnimListener* l = Find(animator)) l->OnStateExit(state);
}
