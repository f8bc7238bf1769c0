#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_targets.h"

namespace engine {

class Transform;

// Making tweens. Every tween starts playing at once (see Tween for the timing); shortcuts on an engine
// object are bound to it, so they die with it and DOKill(object) finds them.
namespace Tweens {

namespace detail {
template <class T>
Tweener Make(TweenPlugin plugin, TweenGetter getter, TweenSetter setter, const T& end, float duration) {
    return TweenManager::Get().NewTweener(plugin, std::move(getter), std::move(setter),
                                          TweenValueTraits<T>::Pack(end), duration);
}
template <class T>
Tweener Bound(Tweener t, T& object) {
    if constexpr (std::is_convertible_v<T*, Object*>) {
        return t.SetTarget(static_cast<Object*>(&object));
    } else if constexpr (std::is_polymorphic_v<T>) {
        return t.SetTarget(dynamic_cast<Object*>(&object));
    } else {
        return t;
    }
}
}  // namespace detail

// Any value through a getter and a setter: float, int, Vector2, Vector3, Quaternion (spherical) or Color.
// The value type is the getter's return type.
template <class G, class S>
requires std::invocable<G&> Tweener To(G getter, S setter, std::decay_t<std::invoke_result_t<G&>> end,
                                       float duration) {
    using T = std::decay_t<std::invoke_result_t<G&>>;
    const TweenPlugin plugin = std::is_same_v<T, Quaternion> ? TweenPlugin::Slerp : TweenPlugin::Lerp;
    return detail::Make<T>(
        plugin, [g = std::move(getter)](TweenValue& out) mutable { out = TweenValueTraits<T>::Pack(g()); },
        [s = std::move(setter)](const TweenValue& v) mutable { s(TweenValueTraits<T>::Unpack(v)); }, end,
        duration);
}

// A fade of any alpha through a getter and a setter.
template <class G, class S>
Tweener DOFade(G getter, S setter, float end, float duration) {
    return To([g = std::move(getter)]() mutable -> float { return g(); }, std::move(setter), end, duration);
}
// A colour through a getter and a setter.
template <class G, class S>
Tweener DOColor(G getter, S setter, Color end, float duration) {
    return To([g = std::move(getter)]() mutable -> Color { return g(); }, std::move(setter), end, duration);
}
// An audio volume through a getter and a setter.
template <class G, class S>
Tweener DOVolume(G getter, S setter, float end, float duration) {
    return DOFade(std::move(getter), std::move(setter), end, duration);
}

// The alpha of anything with an alpha, or of a colour's alpha (the colour's other channels are kept).
template <class T>
requires HasAlpha<T> || HasColor<T> Tweener DOFade(T& target, float end, float duration) {
    T* p = &target;
    return detail::Bound(DOFade([p] { return TweenTargets::GetAlpha(*p); },
                                [p](float a) { TweenTargets::SetAlpha(*p, a); }, end, duration),
                         target);
}
template <HasColor T>
Tweener DOColor(T& target, Color end, float duration) {
    T* p = &target;
    return detail::Bound(DOColor([p] { return TweenTargets::GetColor(*p); },
                                 [p](Color c) { TweenTargets::SetColor(*p, c); }, end, duration),
                         target);
}
template <HasVolume T>
Tweener DOVolume(T& target, float end, float duration) {
    T* p = &target;
    return detail::Bound(DOFade([p] { return TweenTargets::GetVolume(*p); },
                                [p](float v) { TweenTargets::SetVolume(*p, v); }, end, duration),
                         target);
}

// Positions (world and local), whole or one axis.
Tweener DOMove(Transform& t, Vector3 end, float duration);
Tweener DOMoveX(Transform& t, float end, float duration);
Tweener DOMoveY(Transform& t, float end, float duration);
Tweener DOMoveZ(Transform& t, float end, float duration);
Tweener DOLocalMove(Transform& t, Vector3 end, float duration);
Tweener DOLocalMoveX(Transform& t, float end, float duration);
Tweener DOLocalMoveY(Transform& t, float end, float duration);
Tweener DOLocalMoveZ(Transform& t, float end, float duration);

// Local scale: a vector, uniform, or one axis.
Tweener DOScale(Transform& t, Vector3 end, float duration);
Tweener DOScale(Transform& t, float end, float duration);
Tweener DOScaleX(Transform& t, float end, float duration);
Tweener DOScaleY(Transform& t, float end, float duration);
Tweener DOScaleZ(Transform& t, float end, float duration);

// Rotations: to Euler angles in degrees (world or local), or to a quaternion (spherically).
Tweener DORotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tweener DOLocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tweener DORotateQuaternion(Transform& t, Quaternion end, float duration);
Tweener DOLocalRotateQuaternion(Transform& t, Quaternion end, float duration);

// A jump to `end`: x and z move steadily (the tween's ease, Linear unless set), y moves steadily to the
// end height and rises and falls by `jumpPower` once per jump on the way.
Tweener DOJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration);
Tweener DOLocalJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration);

// A punch: the value swings out by `punch` and back, `vibrato` swings dying out over the duration, the
// swings the other way scaled by `elasticity` (0 to 1). It ends where it started.
Tweener DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// (local position)
Tweener DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// An empty sequence, playing from this frame on.
Sequence NewSequence();

// Kills the tweens bound to `target` (completing them first with `complete`); returns how many.
int DOKill(const Object* target, bool complete = false);
// Completes the tweens bound to `target` (endless loops excepted); returns how many.
int DOComplete(const Object* target);
int KillAll(bool complete = false);
// Live tweens, nested ones included (0 when no engine runs).
int ActiveCount();

}  // namespace Tweens
}  // namespace engine
