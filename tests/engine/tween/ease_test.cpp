/*
 * Checks easing curves in three ways: single values against a table, both end points of every
 * curve in a range, and the peak of the overshooting curve. Evaluate takes a curve, a time from 0
 * to 1 and two optional shape values, and the tests keep no state between calls.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;
using engine::Easing::Evaluate;

// The meaning of parameter depends on the curve: overshoot for Back, amplitude for Elastic, number
// of arrivals for Flash. Rows that leave it out use the default overshoot, and a period of 0 lets
// the curve choose its own.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
    float parameter = engine::Easing::DefaultOvershoot;
    float period = 0;
};

// Expected values worked out by hand from the textbook definitions at points where they have closed forms.
TEST(Easing, MatchesTheStandardCurves) {
    // In and Out forms mirror each other, so rows can be checked in pairs: InBounce at 0.5 is 1 -
    // 0.765625 = 0.234375, and InOutBounce at 0.25 is half of that. For Flash, 0.3 is halfway
    // through the second stretch, from 0.2 to 0.4, so the value has come back to 0.5.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.29289322f},      // 1 − cos(π/4)
        {Ease::OutSine, 0.5f, 0.70710678f},     // sin(π/4)
        {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 − cos(π/4)) / 2
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},  // 2^−5
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},  // 1 − √0.75
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InOutCirc, 0.25f, 0.06698730f},
        {Ease::InBack, 0.5f, -0.08769750f},
        {Ease::OutBack, 0.5f, 1.08769750f},
        {Ease::InOutBack, 0.25f, -0.09968184f},
        {Ease::OutBack, 0.5f, 1.5f, 5.0f},  // a stronger overshoot: 0.25 × (6 × −0.5 + 5) + 1
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        // Elastic with amplitude 1 and the classic periods: sin lands on ±30° or 230° here.
        {Ease::OutElastic, 0.5f, 1.015625f, 1.0f, 0.3f},
        {Ease::InElastic, 0.5f, -0.015625f, 1.0f, 0.3f},
        {Ease::InOutElastic, 0.25f, 0.01196944f, 1.0f, 0.45f},
        {Ease::OutElastic, 0.5f, 1.015625f, 1.0f, 0.0f},  // period 0 is the classic 0.3
        // Flash with three arrivals: five stretches of 0.2, up, back, up, back, up.
        {Ease::Flash, 0.2f, 1.0f, 3.0f},
        {Ease::Flash, 0.3f, 0.5f, 3.0f},
        {Ease::Flash, 0.5f, 0.5f, 3.0f},
        {Ease::Flash, 0.3f, 2.0f / 3.0f, 3.0f, 1.0f},  // the first return damped by a third
        {Ease::InFlash, 0.1f, 0.25f, 3.0f},
        {Ease::OutFlash, 0.1f, 0.75f, 3.0f},
        {Ease::InOutFlash, 0.05f, 0.125f, 3.0f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t, c.parameter, c.period), c.expected, 1e-5f)
            << engine::Easing::Name(c.ease) << " at " << c.t << " (parameter " << c.parameter << ")";
    }
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    // Walks the enum by number, so it needs the values to be contiguous. A curve added after
    // InOutFlash is not covered until the upper bound is moved.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutFlash); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << engine::Easing::Name(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << engine::Easing::Name(ease);
        // Even counts matter here: the last stretch must lead up to 1, not back to 0, however many
        // arrivals there are.
        for (float arrivals : {1.0f, 2.0f, 4.0f})
            EXPECT_NEAR(Evaluate(ease, 1.0f, arrivals, 0.5f), 1.0f, 1e-6f) << engine::Easing::Name(ease);
    }
}

TEST(Easing, BackOvershootsByAboutTenPercent) {
    float peak = 0;
    // The true peak lies near t = 0.58, and sampling every 0.001 misses it by far less than the
    // tolerance.
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, Evaluate(Ease::OutBack, static_cast<float>(i) / 1000));
    EXPECT_NEAR(peak, 1.1f, 0.002f);
}

}  // namespace
