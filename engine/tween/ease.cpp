/*
 * Maps the progress t of a tween, normally 0 to 1, to an eased value that starts at 0 and ends at
 * 1. Evaluate picks the formula for an Ease and passes its two tuning numbers on to the families
 * that use them; the helpers above it hold the formulas too long to write inline. Everything is a
 * pure function of its arguments. Back and elastic curves can leave the 0 to 1 range on the way,
 * so callers must not assume a bounded result.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace engine::Easing {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}
// The polynomial families (Quad .. Quint) differ only in their power.
float InPow(float t, int n) {
    return Pow(t, n);
}
// The In curve turned about the centre: time and value both run backwards from 1.
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
// Each half is squeezed to half the time and half the height, and they meet at 0.5. For n = 2, t =
// 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(2 - 2 * t, n) / 2;
}

// Four arcs of one parabola, each shifted to its own low point. Since n = d * d, the first arc
// reaches 1 exactly at t = 1 / d. The second is centred on 1.5 / d with half-width 0.5 / d, so it
// rises 0.25 above its low of 0.75 and touches 1 at both ends. The later lows, 0.9375 and
// 0.984375, fit their narrower arcs in the same way, so changing one constant breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The phase shift that makes an elastic curve with amplitude `a` and period `p` start at 0.
void ElasticShape(float& a, float p, float& s) {
    // An amplitude below 1 could not reach the full distance, and 1 / a would be outside the
    // domain of asin. The quarter period is what the other branch gives for a = 1.
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        s = p / kTwoPi * std::asin(1 / a);
    }
}

// At t = 1 the shifted time is 0 and the sine is -1 / a, so the formula gives 1. At t = 0 a
// remnant of the wave is left, scaled by 2^-10, so the ends are returned exactly. A period of 0
// selects the default and also avoids dividing by zero.
float InElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.3f;
    float s;
    ElasticShape(a, p, s);
    t -= 1;
    return -(a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.3f;
    float s;
    ElasticShape(a, p, s);
    return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.45f;
    float s;
    ElasticShape(a, p, s);
    // Time now runs from -1 to 1, with the wave growing before 0 and dying away after it. Both
    // branches give 0.5 at 0, so the halves join.
    t = 2 * t - 1;
    if (t < 0) return -0.5f * a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / p);
    return 0.5f * a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InBack(float t, float s) {
    return t * t * ((s + 1) * t - s);
}
// Equals 1 - InBack(1 - t, s), so it runs past 1 and then settles.
float OutBack(float t, float s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float InOutBack(float t, float s) {
    // Each half covers half the distance, so the overshoot is enlarged to stay noticeable.
    s *= 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// Flashes: the value arrives at the end `n` times; in between it flashes back towards the start, each
// return `damping` × (its number / n) shallower than a full one. Each stretch follows `shape`.
float FlashCurve(float t, float arrivals, float period, float (*shape)(float)) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const int n = std::max(1, static_cast<int>(std::lround(arrivals)));
    // n ways out with n - 1 ways back between them. Even-numbered stretches head for the end
    // value, odd ones return, and the last is even, so the curve finishes at 1.
    const int segments = 2 * n - 1;
    const float damping = std::clamp(std::fabs(period), 0.0f, 1.0f);
    const float scaled = t * static_cast<float>(segments);
    // Rounding can lift scaled to segments when t is just below 1; the cap keeps that in the last
    // stretch.
    const int k = std::min(static_cast<int>(scaled), segments - 1);
    const float f = shape(scaled - static_cast<float>(k));
    // How far return number ret drops below 1. With n = 2 and damping = 1 the single return has
    // depth 0.5, so the value goes 0 to 1, back to 0.5, then to 1.
    auto depth = [&](int ret) { return 1 - damping * static_cast<float>(ret) / static_cast<float>(n); };
    if (k % 2 == 1) return 1 - depth(k / 2 + 1) * f;  // on the way back
    // Starts where the return before it ended, which keeps the curve continuous; the first stretch
    // starts at 0.
    const float low = k == 0 ? 0 : 1 - depth(k / 2);
    return low + (1 - low) * f;
}
float ShapeLinear(float f) {
    return f;
}
float ShapeIn(float f) {
    return f * f;
}
float ShapeOut(float f) {
    return 1 - (1 - f) * (1 - f);
}
float ShapeInOut(float f) {
    return InOutPow(f, 2);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // One parameter with three meanings: amplitude for Elastic, overshoot for Back and number of
    // arrivals for Flash.
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // The power is still 1 / 1024 at t = 0, so the start is pinned to 0; OutExpo and
            // InOutExpo pin their ends for the same reason.
            return t <= 0 ? 0 : std::exp2(10 * (t - 1));
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(10 - 20 * t);
        case Ease::InCirc:
            // The max keeps the square root defined when t is outside 0 to 1 or rounding makes the
            // difference slightly negative.
            return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t)));
            return 0.5f * (std::sqrt(std::max(0.0f, 1 - (2 * t - 2) * (2 * t - 2))) + 1);
        case Ease::InElastic:
            return InElastic(t, s, period);
        case Ease::OutElastic:
            return OutElastic(t, s, period);
        case Ease::InOutElastic:
            return InOutElastic(t, s, period);
        case Ease::InBack:
            return InBack(t, s);
        case Ease::OutBack:
            return OutBack(t, s);
        case Ease::InOutBack:
            return InOutBack(t, s);
        case Ease::InBounce:
            // Bounces at the start by playing OutBounce backwards and upside down.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25, OutBounce(0.5) is 0.765625, so the result is 0.5 * 0.234375, about
            // 0.117.
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * (1 + OutBounce(2 * t - 1));
        case Ease::Flash:
            return FlashCurve(t, s, period, ShapeLinear);
        case Ease::InFlash:
            return FlashCurve(t, s, period, ShapeIn);
        case Ease::OutFlash:
            return FlashCurve(t, s, period, ShapeOut);
        case Ease::InOutFlash:
            return FlashCurve(t, s, period, ShapeInOut);
    }
    // Reached for a value that matches no case, which then behaves as Linear.
    return t;
}

// Returns string literals, so the pointer stays valid for the whole run and must not be freed. A
// value that matches no case gives "?", not null.
const char* Name(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
        case Ease::Flash:
            return "Flash";
        case Ease::InFlash:
            return "InFlash";
        case Ease::OutFlash:
            return "OutFlash";
        case Ease::InOutFlash:
            return "InOutFlash";
    }
    return "?";
}

}  // namespace engine::Easing
