#include "game/battle/figure_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace {
float Fraction(float t) { return t - std::floor(t); }
}  // namespace

FigurePose::Pose FigurePose::Evaluate(std::string_view state, float normalizedTime) const {
    constexpr float tau = 2 * engine::Mathf::PI;
    Pose p;
    if (state == "Idle") {
        const float f = Fraction(normalizedTime);
        p.offset.y = bobHeight * 0.5f * (1 - std::cos(tau * f));
        p.scale = {1 + 0.03f * std::sin(tau * f), 1 - 0.03f * std::sin(tau * f), 1};
    } else if (state == "Run") {
        // Two steps per pass of the clip.
        const float f = Fraction(normalizedTime * 2);
        p.offset.y = runBobHeight * std::abs(std::sin(engine::Mathf::PI * f));
        p.scale = {1 - 0.05f * std::sin(tau * f), 1 + 0.05f * std::sin(tau * f), 1};
    } else if (state == "Attack") {
        const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
        const float peak = std::clamp(attackPeak, 0.05f, 0.95f);
        // Wind up back a little, lunge to the peak at the blow, return by the end.
        const float forward = t < peak ? std::sin(0.5f * engine::Mathf::PI * t / peak)
                                       : std::cos(0.5f * engine::Mathf::PI * (t - peak) / (1 - peak));
        const float windUp = t < peak ? -0.25f * std::sin(engine::Mathf::PI * t / peak) : 0.0f;
        p.offset.z = lungeDistance * (forward + windUp);
        p.scale = {1 + 0.08f * forward, 1 - 0.06f * forward, 1};
    } else if (state == "Die") {
        const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
        p.offset.y = -0.15f * t;
        p.scale = {1 + 0.3f * t, 1 - 0.7f * t, 1};
        p.alpha = t < 0.5f ? 1.0f : 1 - (t - 0.5f) * 2;
    } else if (state == "Victory") {
        const float f = Fraction(normalizedTime);
        p.offset.y = hopHeight * std::sin(engine::Mathf::PI * f);
        const float land = 1 - std::abs(std::sin(engine::Mathf::PI * f));
        p.scale = {1 + 0.1f * land, 1 - 0.1f * land, 1};
    }
    return p;
}

void FigurePose::OnEnable() { Apply(); }

void FigurePose::Apply() {
    engine::Transform* fig = figure.get();
    if (!fig) return;
    const engine::Animator* a = animator.get();
    const engine::AnimatorStateInfo info = a ? a->GetCurrentAnimatorStateInfo() : engine::AnimatorStateInfo{};
    const Pose p = Evaluate(info.name, info.normalizedTime);
    fig->SetLocalPosition(restPosition + p.offset);
    // Figures are drawn facing screen right; a unit facing the other way shows them mirrored. The maps do
    // not turn the holders of units, so the unit's own turn is enough.
    const bool facingLeft = (transform().localRotation() * engine::Vector3::forward()).x < -0.01f;
    fig->SetLocalScale(engine::Vector3::Scale(restScale, p.scale));
    if (engine::SpriteRenderer* r = renderer.get()) {
        r->color.a = p.alpha;
        r->flipX = facingLeft;
    }
}
