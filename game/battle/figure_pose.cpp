#include "game/battle/figure_pose.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace {
// The fraction of a time that is never negative (the truncation is a plain instruction, std::floor may be a
// call).
float Fraction(float t) {
    return t - static_cast<float>(static_cast<std::int32_t>(t));
}

// Sine and cosine close enough for a pose (within about 0.001), without the library's cost: every figure
// is posed every frame.
float Sin(float x) {
    constexpr float pi = engine::Mathf::PI, tau = 2 * engine::Mathf::PI;
    // The poses only ask for angles from 0 on: bring x into [-pi, pi).
    x -= tau * static_cast<float>(static_cast<std::int32_t>((x + pi) * (1 / tau)));
    const float y = (4 / pi) * x - (4 / (pi * pi)) * x * std::abs(x);
    return 0.225f * (y * std::abs(y) - y) + y;
}
float Cos(float x) {
    return Sin(x + 0.5f * engine::Mathf::PI);
}

FigurePose::Clip ClipOf(std::string_view state) {
    using Clip = FigurePose::Clip;
    if (state.empty()) return Clip::None;
    switch (state.front()) {
        case 'I':
            return state == "Idle" ? Clip::Idle : Clip::None;
        case 'R':
            return state == "Run" ? Clip::Run : Clip::None;
        case 'A':
            return state == "Attack" ? Clip::Attack : Clip::None;
        case 'D':
            return state == "Die" ? Clip::Die : Clip::None;
        case 'V':
            return state == "Victory" ? Clip::Victory : Clip::None;
        default:
            return Clip::None;
    }
}
}  // namespace

FigurePose::Pose FigurePose::Evaluate(std::string_view state, float normalizedTime) const {
    return Evaluate(ClipOf(state), normalizedTime);
}

FigurePose::Pose FigurePose::Evaluate(Clip clip, float normalizedTime) const {
    constexpr float tau = 2 * engine::Mathf::PI;
    Pose p;
    if (clip == Clip::Idle) {
        const float f = Fraction(normalizedTime);
        const float s = Sin(tau * f);
        p.offset.y = bobHeight * 0.5f * (1 - Cos(tau * f));
        p.scale = {1 + 0.03f * s, 1 - 0.03f * s, 1};
    } else if (clip == Clip::Run) {
        // Two steps per pass of the clip.
        const float f = Fraction(normalizedTime * 2);
        const float s = Sin(tau * f);
        p.offset.y = runBobHeight * std::abs(Sin(engine::Mathf::PI * f));
        p.scale = {1 - 0.05f * s, 1 + 0.05f * s, 1};
    } else if (clip == Clip::Attack) {
        const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
        const float peak = std::clamp(attackPeak, 0.05f, 0.95f);
        // Wind up back a little, lunge to the peak at the blow, return by the end.
        const float forward = t < peak ? Sin(0.5f * engine::Mathf::PI * t / peak)
                                       : Cos(0.5f * engine::Mathf::PI * (t - peak) / (1 - peak));
        const float windUp = t < peak ? -0.25f * Sin(engine::Mathf::PI * t / peak) : 0.0f;
        p.offset.z = lungeDistance * (forward + windUp);
        p.scale = {1 + 0.08f * forward, 1 - 0.06f * forward, 1};
    } else if (clip == Clip::Die) {
        const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
        p.offset.y = -0.15f * t;
        p.scale = {1 + 0.3f * t, 1 - 0.7f * t, 1};
        p.alpha = t < 0.5f ? 1.0f : 1 - (t - 0.5f) * 2;
    } else if (clip == Clip::Victory) {
        const float f = Fraction(normalizedTime);
        const float s = Sin(engine::Mathf::PI * f);
        p.offset.y = hopHeight * s;
        const float land = 1 - std::abs(s);
        p.scale = {1 + 0.1f * land, 1 - 0.1f * land, 1};
    }
    return p;
}

void FigurePose::Awake() {
    figure_ = figure.get();
    animator_ = animator.get();
    renderer_ = renderer.get();
}

void FigurePose::OnEnable() {
    posed_ = false;
    paintedKnown_ = false;
    Apply();
}

void FigurePose::Apply() {
    // The figure, the animator and the renderer belong to this unit's own objects and live as long as it.
    engine::Transform* fig = figure_;
    if (!fig) return;
    const engine::Animator* a = animator_;
    const int state = a ? a->currentState() : -1;
    const engine::AnimatorController* controller = a ? a->controller() : nullptr;
    if (state != state_ || controller != controller_) {
        state_ = state;
        controller_ = controller;
        clip_ = state < 0 ? Clip::None : ClipOf(controller->states()[static_cast<std::size_t>(state)].name);
    }
    const float time = state < 0 ? 0.0f : a->currentNormalizedTime();
    // Figures are drawn facing screen right; a unit facing the other way shows them mirrored. The maps do
    // not turn the holders of units, so the unit's own turn is enough.
    const engine::Quaternion q = transform().localRotation();
    const bool facingLeft = 2 * (q.x * q.z + q.w * q.y) < -0.01f;  // x of the turned forward axis
    // The pose is a function of these three alone: while none moves (a paused game, a figure standing
    // still), it stays as it is.
    if (posed_ && clip_ == posedClip_ && time == posedTime_ && facingLeft == posedLeft_) return;
    posed_ = true;
    posedClip_ = clip_;
    posedTime_ = time;
    posedLeft_ = facingLeft;
    const Pose p = Evaluate(clip_, time);
    fig->SetLocalPosition(restPosition + p.offset);
    fig->SetLocalScale(engine::Vector3::Scale(restScale, p.scale));
    // The renderer is written only when its part of the pose changes: a walking or standing figure keeps its
    // alpha and side for seconds, and a write is one more object brought into the cache every frame.
    engine::SpriteRenderer* r = renderer_;
    if (r && (!paintedKnown_ || p.alpha != paintedAlpha_ || facingLeft != paintedLeft_)) {
        r->color.a = p.alpha;
        r->flipX = facingLeft;
        paintedKnown_ = true;
        paintedAlpha_ = p.alpha;
        paintedLeft_ = facingLeft;
    }
}
