#pragma once

namespace engine {

// The easing curves of the tween facility: the usual Penner set, each In/Out/InOut, plus the Flash family.
// Every curve maps 0 to 0 and 1 to 1 (Elastic, Back and the Flash family leave [0, 1] on the way).
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

namespace Easing {

// The shared default of the curve parameter: the overshoot of Back (about 10 % past the end), the amplitude
// of Elastic, and the number of arrivals of the Flash family (rounded: 2).
inline constexpr float DefaultOvershoot = 1.70158f;

// The eased progress at `t` in [0, 1].
// `overshootOrAmplitude`: Back's overshoot; Elastic's amplitude (below 1 counts as 1); for the Flash family
// the number of times the value arrives at the end (rounded, at least 1): between two arrivals it flashes
// back towards the start.
// `period`: Elastic's period as a fraction of the duration (0 = the classic 0.3, or 0.45 for InOut); for
// the Flash family the damping of the flashes back, 0 (each goes all the way back) to 1 (they shrink to
// nothing by the end); its sign is ignored.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = DefaultOvershoot, float period = 0);

const char* Name(Ease ease);

}  // namespace Easing
}  // namespace engine
