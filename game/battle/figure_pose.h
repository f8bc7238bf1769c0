#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"

// Gives the animation clips a visible meaning without a skeleton: every frame it poses the unit's figure
// sprite from the animator's current state and its time in the clip. Idle and Run bob, Attack lunges towards
// the target (the unit faces it) with the peak at the hit moment, Die sinks, squashes and fades, Victory
// hops. The figure is turned to face screen right or left by the way the unit faces.
//
// The posing itself is done by `FigurePoses`, once a frame for every enabled pose, from a slot of its own
// array: the fields below are taken into that slot when the pose is enabled (a unit's template sets them
// before).
class FigurePose : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    // The figure sprite's transform and renderer (a child of the unit).
    engine::Ref<engine::Transform> figure;
    engine::Ref<engine::SpriteRenderer> renderer;
    // The figure's rest pose, in the unit's local space.
    engine::Vector3 restPosition;
    engine::Vector3 restScale = engine::Vector3::one();
    // Where in the attack clip the blow lands, normalised (the lunge peaks there).
    float attackPeak = 0.5f;
    // Heights and distances of the moves, in the unit's local units.
    float bobHeight = 0.05f;
    float runBobHeight = 0.1f;
    float lungeDistance = 0.35f;
    float hopHeight = 0.35f;

    struct Pose {
        engine::Vector3 offset;
        engine::Vector3 scale = engine::Vector3::one();
        float alpha = 1;
    };
    // The clips that have a pose; any other state stands at rest.
    enum class Clip { None, Idle, Run, Attack, Die, Victory };
    // The sizes of the moves, as Evaluate reads them.
    struct Moves {
        float attackPeak, bobHeight, runBobHeight, lungeDistance, hopHeight;
    };
    Moves moves() const { return {attackPeak, bobHeight, runBobHeight, lungeDistance, hopHeight}; }
    static Clip ClipOf(std::string_view state);
    // The pose of a state at a normalised time (loops count on: 1.25 is a quarter into the second pass).
    Pose Evaluate(std::string_view state, float normalizedTime) const;
    Pose Evaluate(Clip clip, float normalizedTime) const { return Evaluate(moves(), clip, normalizedTime); }
    static Pose Evaluate(const Moves& moves, Clip clip, float normalizedTime);
    // Poses the figure now for the animator's state, its time and the unit's facing, when one of them has
    // changed since the last pose (while enabled; the frame does it after LateUpdate).
    void Apply();

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class FigurePoses;
    int slot_ = -1;  // in FigurePoses, while enabled
};
