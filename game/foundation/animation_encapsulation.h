#pragma once

#include <array>
#include <functional>

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

// Canned attention animations for interface elements. Unless said otherwise they run on unscaled time, so
// they keep playing while the game is paused, and they are bound to the animated transform: they die with
// it, and Tweens::DOKill(transform) stops them.
class AnimationEncapsulation {
public:
    // A red-dot pulse: up to 1 + 0.1 × strength, down to 1 − 0.075 × strength, up to 1 + 0.05 × strength,
    // back to 1, then a pause; 58/57 s a cycle, looping without end.
    static engine::Sequence ButtonAnimationShack(engine::Transform& transform, float strength);
    // A chest's tick: squash, hop, wobble and pauses on local scale, height and z rotation, at twice normal
    // speed, looping without end (so `onComplete` is never called).
    static engine::Sequence DoTic(engine::Transform& item, float strength,
                                  std::function<void()> onComplete = {});
    // A squash-and-stretch shake of 1.02 s; `onComplete` runs 0.5 s after the start.
    static engine::Sequence DoShake(engine::Transform& item, std::function<void()> onComplete,
                                    float xScale = 1, float yScale = 1);
    // Moves `target` along the cubic curve of Drovane::GetBezierPoint given by `path` (start, start
    // handle, end handle, end), on scaled game time; with `isLookAt` the target's up direction follows the
    // way it moves.
    static engine::Tweener DoBezierPath(engine::Transform& target, const std::array<engine::Vector3, 4>& path,
                                        float duration, bool isLookAt);
};
