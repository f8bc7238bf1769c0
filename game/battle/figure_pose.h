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
    // The pose of a state at a normalised time (loops count on: 1.25 is a quarter into the second pass).
    Pose Evaluate(std::string_view state, float normalizedTime) const;
    void Apply();

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::LateUpdate; }
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override { Apply(); }

private:
    engine::Transform* figure_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::SpriteRenderer* renderer_ = nullptr;
};
