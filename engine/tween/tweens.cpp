/*
 * Builds ready-made tweens that drive a Transform's position, rotation or scale, and forwards
 * kill, complete and count requests to the engine's tween manager. Each shortcut picks a getter
 * and setter pair as template arguments; a helper wraps the pair in lambdas that pack the value
 * into a TweenValue and back, hands them to NewTweener and binds the result to the transform.
 * Jumps and punches then write two more settings straight into the tween's slot. The functions
 * that create tweens go through Get, which makes the manager if needed and throws when no engine
 * runs, while the others go through Find and return 0 when there is no manager.
 */
#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine::Tweens {
namespace {

using V3 = TweenValueTraits<Vector3>;
using F1 = TweenValueTraits<float>;
using Q4 = TweenValueTraits<Quaternion>;

// The transform shortcuts capture the bare pointer: the tween is bound to the transform and never runs a
// getter or setter once it is gone.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tweener VectorTween(Transform& t, TweenPlugin plugin, Vector3 end, float duration) {
    Transform* p = &t;
    // Binding to the transform itself is also what lets DOKill and DOComplete find the tween, so
    // the transform is the pointer to pass to them.
    return TweenManager::Get()
        .NewTweener(
            plugin, [p](TweenValue& out) { out = V3::Pack((p->*Get)()); },
            [p](const TweenValue& v) { (p->*Set)(V3::Unpack(v)); }, V3::Pack(end), duration)
        .SetTarget(&t);
}

// Tweens one component as a plain float. Get and Set must name the same property in the same
// space, since the setter writes back a vector it has just read through Get.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3), int Axis>
Tweener AxisTween(Transform& t, float end, float duration) {
    Transform* p = &t;
    return TweenManager::Get()
        .NewTweener(
            TweenPlugin::Lerp, [p](TweenValue& out) { out = F1::Pack((p->*Get)()[Axis]); },
            [p](const TweenValue& v) {
                // The whole vector is read again at every write, so the other two components keep
                // whatever they hold now. That lets an x tween and a y tween run on one transform
                // together; a vector saved at the start would undo the other tween's progress.
                Vector3 now = (p->*Get)();
                // The value sits in v[0] whichever axis is driven, because F1 packs a single float
                // there.
                now[Axis] = v.v[0];
                (p->*Set)(now);
            },
            F1::Pack(end), duration)
        .SetTarget(&t);
}

// Uses all four floats of the TweenValue, which the Slerp plugin treats as one rotation instead of
// four separate numbers.
template <Quaternion (Transform::*Get)() const, void (Transform::*Set)(Quaternion)>
Tweener QuaternionTween(Transform& t, Quaternion end, float duration) {
    Transform* p = &t;
    return TweenManager::Get()
        .NewTweener(
            TweenPlugin::Slerp, [p](TweenValue& out) { out = Q4::Pack((p->*Get)()); },
            [p](const TweenValue& v) { (p->*Set)(Q4::Unpack(v)); }, Q4::Pack(end), duration)
        .SetTarget(&t);
}

// Fast takes the short way round for each angle: from 350 to 10 it turns +20. With any other mode
// the angles are plain numbers, so the same tween turns by -340, and an end of 720 from 0 makes
// two full turns.
TweenPlugin RotationPlugin(RotateMode mode) {
    return mode == RotateMode::Fast ? TweenPlugin::Euler : TweenPlugin::Lerp;
}

// The end is the landing point: x, z and the base of y move straight towards it, and the hops are
// added on top of y. Linear replaces the slot's initial OutQuad ease.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tweener JumpTween(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
    Tweener tween = VectorTween<Get, Set>(t, TweenPlugin::Jump, end, duration).SetEase(Ease::Linear);
    // NewTweener has no parameters for the plugin's extras, so they are set through the slot.
    // Resolve gives null if the handle names no live slot, and the extras are then skipped.
    if (TweenManager::Slot* s = TweenManager::Get().Resolve(tween.id())) {
        s->extra[0] = jumpPower;
        // A count of zero or less becomes one jump.
        s->extra[1] = static_cast<float>(std::max(1, numJumps));
    }
    return tween;
}

// Here the punch goes in as the tween's end value, but the Punch plugin adds it to the start
// scaled by a decaying swing, so it is an offset and not a destination. A punch of (0.5, 0, 0) on
// a scale of (1, 1, 1) swings x about 1 and leaves y and z at 1.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tweener PunchTween(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Tweener tween = VectorTween<Get, Set>(t, TweenPlugin::Punch, punch, duration).SetEase(Ease::Linear);
    if (TweenManager::Slot* s = TweenManager::Get().Resolve(tween.id())) {
        // At least one swing is kept, whatever is passed; elasticity goes through unclamped.
        s->extra[0] = static_cast<float>(std::max(1, vibrato));
        s->extra[1] = elasticity;
    }
    return tween;
}

}  // namespace

Tweener DOMove(Transform& t, Vector3 end, float duration) {
    return VectorTween<&Transform::position, &Transform::SetPosition>(t, TweenPlugin::Lerp, end, duration);
}
Tweener DOMoveX(Transform& t, float end, float duration) {
    return AxisTween<&Transform::position, &Transform::SetPosition, 0>(t, end, duration);
}
Tweener DOMoveY(Transform& t, float end, float duration) {
    return AxisTween<&Transform::position, &Transform::SetPosition, 1>(t, end, duration);
}
Tweener DOMoveZ(Transform& t, float end, float duration) {
    return AxisTween<&Transform::position, &Transform::SetPosition, 2>(t, end, duration);
}
Tweener DOLocalMove(Transform& t, Vector3 end, float duration) {
    return VectorTween<&Transform::localPosition, &Transform::SetLocalPosition>(t, TweenPlugin::Lerp, end,
                                                                                duration);
}
Tweener DOLocalMoveX(Transform& t, float end, float duration) {
    return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition, 0>(t, end, duration);
}
Tweener DOLocalMoveY(Transform& t, float end, float duration) {
    return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition, 1>(t, end, duration);
}
Tweener DOLocalMoveZ(Transform& t, float end, float duration) {
    return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition, 2>(t, end, duration);
}

Tweener DOScale(Transform& t, Vector3 end, float duration) {
    return VectorTween<&Transform::localScale, &Transform::SetLocalScale>(t, TweenPlugin::Lerp, end,
                                                                          duration);
}
// Each axis starts from its own scale and they meet at the same end: (1, 2, 1) with an end of 3
// finishes at (3, 3, 3).
Tweener DOScale(Transform& t, float end, float duration) {
    return DOScale(t, Vector3(end, end, end), duration);
}
Tweener DOScaleX(Transform& t, float end, float duration) {
    return AxisTween<&Transform::localScale, &Transform::SetLocalScale, 0>(t, end, duration);
}
Tweener DOScaleY(Transform& t, float end, float duration) {
    return AxisTween<&Transform::localScale, &Transform::SetLocalScale, 1>(t, end, duration);
}
Tweener DOScaleZ(Transform& t, float end, float duration) {
    return AxisTween<&Transform::localScale, &Transform::SetLocalScale, 2>(t, end, duration);
}

Tweener DORotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return VectorTween<&Transform::eulerAngles, &Transform::SetEulerAngles>(t, RotationPlugin(mode), endEuler,
                                                                            duration);
}
Tweener DOLocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return VectorTween<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>(t, RotationPlugin(mode),
                                                                                      endEuler, duration);
}
// Needs no RotateMode, as no Euler angles are involved.
Tweener DORotateQuaternion(Transform& t, Quaternion end, float duration) {
    return QuaternionTween<&Transform::rotation, &Transform::SetRotation>(t, end, duration);
}
Tweener DOLocalRotateQuaternion(Transform& t, Quaternion end, float duration) {
    return QuaternionTween<&Transform::localRotation, &Transform::SetLocalRotation>(t, end, duration);
}

Tweener DOJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return JumpTween<&Transform::position, &Transform::SetPosition>(t, end, jumpPower, numJumps, duration);
}
Tweener DOLocalJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return JumpTween<&Transform::localPosition, &Transform::SetLocalPosition>(t, end, jumpPower, numJumps,
                                                                              duration);
}

Tweener DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PunchTween<&Transform::localScale, &Transform::SetLocalScale>(t, punch, duration, vibrato,
                                                                         elasticity);
}
// Works on the local position, so the swing follows the parent's axes and the object still moves
// along with its parent.
Tweener DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return PunchTween<&Transform::localPosition, &Transform::SetLocalPosition>(t, punch, duration, vibrato,
                                                                               elasticity);
}

Sequence NewSequence() {
    return TweenManager::Get().NewSequence();
}

// Only top-level tweens are matched, so a tween nested in a sequence is not killed through its own
// target. Find is used so that a cleanup call neither creates a manager nor throws once the engine
// is gone.
int DOKill(const Object* target, bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillByTarget(target, complete) : 0;
}

int DOComplete(const Object* target) {
    TweenManager* m = TweenManager::Find();
    return m ? m->CompleteByTarget(target) : 0;
}

int KillAll(bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillAll(complete) : 0;
}

// Tweens nested in sequences are counted too, so the result can be higher than the number of
// tweens and sequences started on their own.
int ActiveCount() {
    TweenManager* m = TweenManager::Find();
    return m ? m->ActiveCount() : 0;
}

}  // namespace engine::Tweens
