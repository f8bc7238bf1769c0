/*
 * Builds ready-made tweens for a transform and returns them, so the caller can hold or stop them.
 * Three are sequences of scale, height and turn steps that end at scale 1; the fourth drives a
 * position along a curve. Each takes the transform as its target and keeps referring to it, so the
 * transform must outlive the tween or the tween must be killed first.
 */
#include "game/foundation/animation_encapsulation.h"

#include "game/foundation/drovane/bezier.h"

namespace Tweens = engine::Tweens;
using engine::Ease;
using engine::Sequence;
using engine::Transform;
using engine::Vector3;

// Strength scales the swing around 1, not the timing: strength 1 goes through 1.1, 0.925 and 1.05,
// strength 2 through 1.2, 0.85 and 1.1. The last step returns to 1, so the endless loop restarts
// without a jump.
Sequence AnimationEncapsulation::ButtonAnimationShack(Transform& transform, float strength) {
    return Tweens::NewSequence()
        .Append(Tweens::DOScale(transform, 1 + 0.1f * strength, 6.0f / 57).SetEase(Ease::OutQuad))
        .Append(Tweens::DOScale(transform, 1 - 0.075f * strength, 6.0f / 57).SetEase(Ease::OutQuad))
        .Append(Tweens::DOScale(transform, 1 + 0.05f * strength, 8.0f / 57).SetEase(Ease::OutQuad))
        .Append(Tweens::DOScale(transform, 1.0f, 8.0f / 57).SetEase(Ease::OutQuad))
        .AppendInterval(30.0f / 57)
        .SetLoops(-1)
        .SetUpdate(true)
        .SetTarget(&transform);
}

Sequence AnimationEncapsulation::DoTic(Transform& item, float strength,
                                       std::function<void()> /*onComplete*/) {
    // Strength stretches most durations and leaves heights and angles alone. At strength 2, h is 1
    // and one round adds up to 7.5 seconds, which the time scale of 2 plays in 3.75.
    const float h = strength / 2;
    auto scale = [&](Vector3 to, float d) { return Tweens::DOScale(item, to, d); };
    // Heights are absolute local values with rest at 0, so an item placed at another local y is
    // drawn to 0.
    auto y = [&](float to, float d) { return Tweens::DOLocalMoveY(item, to, d); };
    auto turn = [&](float z, float d) { return Tweens::DOLocalRotate(item, {0, 0, z}, d); };
    return Tweens::NewSequence()
        .Append(scale({1.1f, 0.9f, 0}, 0.3f * h))  // 1
        .Join(y(-5, 0.3f * h))
        .Append(scale({0.9f, 1.1f, 0}, 0.4f * h))  // 2
        .Join(y(4, 0.4f * h))
        .Append(y(30, 0.5f * h).SetEase(Ease::OutCubic))  // 3
        .Join(scale({1, 1, 1}, 0.3f * h))
        .Join(turn(5, 0.2f * h).SetEase(Ease::InExpo))
        .Append(y(2, 0.3f * h).SetEase(Ease::Linear))      // 4
        .Append(turn(0, 0.1f * h).SetEase(Ease::OutBack))  // 5
        .Join(y(0, 0.1f * h))
        .Append(turn(-5, 0.1f))  // 6
        .Join(y(2, 0.1f))
        .Append(turn(0, 0.1f).SetEase(Ease::OutQuart))  // 7
        .Join(y(0, 0.1f))
        .AppendInterval(2)                                // 8
        .Append(y(10, 0.5f * h).SetEase(Ease::OutQuart))  // 9
        .Join(turn(5, 0.1f * h).SetEase(Ease::OutCubic))
        .Append(turn(-10, 0.3f * h))                    // 10
        .Append(y(3, 0.3f * h).SetEase(Ease::OutSine))  // 11
        .Append(turn(0, 0.1f).SetEase(Ease::OutSine))   // 12
        .Join(y(0, 0.05f * h))
        .Append(y(10, 0.3f * h).SetEase(Ease::OutQuart))  // 13
        .Join(turn(3, 0.1f * h).SetEase(Ease::OutQuint))
        .Append(turn(-10, 0.3f * h))                    // 14
        .Append(y(3, 0.2f * h).SetEase(Ease::OutSine))  // 15
        .Append(turn(0, 0.1f).SetEase(Ease::OutSine))   // 16
        .Join(y(0, 0.05f * h))
        .Append(y(2, 0.05f * h))  // 17
        .Append(y(0, 0.05f * h))
        .AppendInterval(1.5f)  // 18
        .SetTimeScale(2)
        .SetLoops(-1)
        .SetUpdate(true)
        .SetTarget(&item);
}

Sequence AnimationEncapsulation::DoShake(Transform& item, std::function<void()> onComplete, float xScale,
                                         float yScale) {
    auto to = [&](float x, float y, float d) {
        return Tweens::DOScale(item, {1 + x * xScale, 1 + y * yScale, 1}, d);
    };
    // With both scales at 1, the first step stretches to 1.2 by 0.7 and the next swings to 0.85 by
    // 1.15. The whole shake lasts 1.02 seconds.
    Sequence s = Tweens::NewSequence()
                     .Append(to(0.2f, -0.3f, 0.35f))
                     .Append(to(-0.15f, 0.15f, 0.17f))
                     .Append(to(0.04f, -0.04f, 0.1f))
                     .Append(to(-0.04f, 0.04f, 0.1f))
                     .Append(to(0.04f, -0.04f, 0.1f))
                     .Append(to(-0.04f, 0.04f, 0.1f))
                     .Append(to(0, 0, 0.1f))
                     .SetUpdate(true)
                     .SetTarget(&item);
    // Inserted at a fixed time, the callback runs near the end of the second step, about half a
    // second before the shake settles.
    if (onComplete) s.InsertCallback(0.5f, std::move(onComplete));
    return s;
}

engine::Tweener AnimationEncapsulation::DoBezierPath(Transform& target, const std::array<Vector3, 4>& path,
                                                     float duration, bool isLookAt) {
    Transform* t = &target;
    // The curve lives in the setter; the tween's own value is the curve parameter, from 0 to 1.
    auto follow = [t, isLookAt,
                   curve = Drovane::GetBezierPoint(path[0], path[1], path[2], path[3])](float u) mutable {
        const Vector3 point = curve.GetPoint(u);
        // The heading must be taken before the move: afterwards the position equals the point and
        // the difference is zero.
        const Vector3 heading = point - t->position();
        // A step shorter than about a millionth of a unit has no usable direction, so the old
        // rotation stays. Otherwise the local up axis, not forward, is turned along the path.
        if (isLookAt && heading.sqrMagnitude() > 1e-12f)
            t->SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), heading));
        t->SetPosition(point);
    };
    return Tweens::To([] { return 0.0f; }, std::move(follow), 1.0f, duration).SetTarget(&target);
}
