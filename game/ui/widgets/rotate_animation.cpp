/*
 * Both spins scale by unscaled frame time, so the pace holds at any frame rate: −75 degrees a
 * second over 0.02 s turns −1.5.
 */
#include "game/ui/widgets/rotate_animation.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void RotateAnimation::Update() {
    if (!running) return;
    transform().Rotate(engine::Vector3::forward() * (speed * engine::Time::unscaledDeltaTime()));
}

void RotateAnimationBy::Awake() { startRotation = transform().localRotation(); }

void RotateAnimationBy::Update() {
    if (!running) return;
    transform().Rotate((startRotation * vector) * (speed * engine::Time::unscaledDeltaTime()));
}
