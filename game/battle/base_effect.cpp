/*
 * Runs the life of a pooled effect: Play restarts its timer, Update counts it up, and Recycle
 * hands the effect to its callback. FlashEffect derives its look from that same timer.
 */
#include "game/battle/base_effect.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void BaseEffect::Play() {
    engine::Transform* parent = transform().parent();
    if (parent && !parent->gameObject().activeInHierarchy()) transform().SetParent(nullptr, true);
    recycleTimer = 0;
}

void BaseEffect::Update() {
    if (!isAutoRecycle) return;
    recycleTimer += engine::Time::deltaTime();
    if (duration <= recycleTimer) Recycle();
}

// The timer is left as it is, so the callback must take the effect out of use, or Update recycles
// it again next frame.
void BaseEffect::Recycle() {
    mainTween.Kill();
    if (recycleCallback) recycleCallback(*this);
}

void BaseEffect::RecycleEffect() {
    StopAllCoroutines();
    Recycle();
}

void BaseEffect::SetScale(float scale) {
    // Scales are taken from the first recorded size, so calling with 2 twice gives double, not
    // four times.
    if (initScale == engine::Vector3::zero()) initScale = transform().localScale();
    transform().SetLocalScale(initScale * scale);
}

void FlashEffect::Awake() {}

void FlashEffect::Play() {
    BaseEffect::Play();
    // Posed at once, so a reused effect does not show the end of its last flash.
    Pose();
}

void FlashEffect::Update() {
    BaseEffect::Update();
    // The base update may have recycled and disabled the effect.
    if (isActiveAndEnabled()) Pose();
}

void FlashEffect::Pose() {
    engine::SpriteRenderer* r = flash.get();
    if (!r) return;
    const float span = flashTime > 0 ? flashTime : duration;
    const float t = span > 0 ? std::clamp(recycleTimer / span, 0.0f, 1.0f) : 1.0f;
    // Fast at first, then slowing: at t = 0.5 the ease is 0.75, giving size factor 1.0 with the
    // default scales, and alpha 0.5.
    const float ease = 1 - (1 - t) * (1 - t);
    const engine::Sprite* sprite = r->sprite();
    if (sprite) r->SetSize(sprite->size() * (startScale + (endScale - startScale) * ease));
    r->color.a = 1 - t;
}

void AutoDestroy::OnEnable() {
    engine::Destroy(&gameObject(), time);
}
