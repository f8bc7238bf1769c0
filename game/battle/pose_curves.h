#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/mathf.h"
#include "game/battle/figure_pose.h"

// The curves of the figures' poses (FigurePose::Evaluate), inline for the walk that poses every figure every
// frame.
namespace pose_curves {
// The fraction of a time that is never negative (the truncation is a plain instruction, std::floor may be a
// call).
inline float Fraction(float t) {
    return t - static_cast<float>(static_cast<std::int32_t>(t));
}

// Sine and cosine close enough for a pose (within about 0.001), without the library's cost: every figure
// is posed every frame.
inline float Sin(float x) {
    constexpr float pi = engine::Mathf::PI, tau = 2 * engine::Mathf::PI;
    // The poses only ask for angles from 0 on: bring x into [-pi, pi).
    x -= tau * static_cast<float>(static_cast<std::int32_t>((x + pi) * (1 / tau)));
    const float y = (4 / pi) * x - (4 / (pi * pi)) * x * std::abs(x);
    return 0.225f * (y * std::abs(y) - y) + y;
}
inline float Cos(float x) {
    return Sin(x + 0.5f * engine::Mathf::PI);
}

// The pose of a clip at a normalised time, for moves of the given sizes (loops count on). Forced inline: as a
// call its result goes through memory and back, a sixth of what it costs.
[[gnu::always_inline]] inline FigurePose::Pose PoseAt(const FigurePose::Moves& m, FigurePose::Clip clip, float normalizedTime) {
    using Clip = FigurePose::Clip;
    using Pose = FigurePose::Pose;
    constexpr float tau = 2 * engine::Mathf::PI;
    Pose p;
    if (clip == Clip::Idle) {
        const float f = Fraction(normalizedTime);
        const float s = Sin(tau * f);
        p.offset.y = m.bobHeight * 0.5f * (1 - Cos(tau * f));
        p.scale = {1 + 0.03f * s, 1 - 0.03f * s, 1};
    } else if (clip == Clip::Run) {
        // Two steps per pass of the clip.
        const float f = Fraction(normalizedTime * 2);
        const float s = Sin(tau * f);
        p.offset.y = m.runBobHeight * std::abs(Sin(engine::Mathf::PI * f));
        p.scale = {1 - 0.05f * s, 1 + 0.05f * s, 1};
    } else if (clip == Clip::Attack) {
        const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
        const float peak = std::clamp(m.attackPeak, 0.05f, 0.95f);
        // Wind up back a little, lunge to the peak at the blow, return by the end.
        const float forward = t < peak ? Sin(0.5f * engine::Mathf::PI * t / peak)
                                       : Cos(0.5f * engine::Mathf::PI * (t - peak) / (1 - peak));
        const float windUp = t < peak ? -0.25f * Sin(engine::Mathf::PI * t / peak) : 0.0f;
        p.offset.z = m.lungeDistance * (forward + windUp);
        p.scale = {1 + 0.08f * forward, 1 - 0.06f * forward, 1};
    } else if (clip == Clip::Die) {
        const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
        p.offset.y = -0.15f * t;
        p.scale = {1 + 0.3f * t, 1 - 0.7f * t, 1};
        p.alpha = t < 0.5f ? 1.0f : 1 - (t - 0.5f) * 2;
    } else if (clip == Clip::Victory) {
        const float f = Fraction(normalizedTime);
        const float s = Sin(engine::Mathf::PI * f);
        p.offset.y = m.hopHeight * s;
        const float land = 1 - std::abs(s);
        p.scale = {1 + 0.1f * land, 1 - 0.1f * land, 1};
    }
    return p;
}

}  // namespace pose_curves
