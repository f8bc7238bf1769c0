/*
 * Turns pointer events into a squash, a springy release and a click. Counts is the common filter
 * for all three handlers, and a click also needs a press before it, remembered in isDown_. An
 * accepted click stamps the time that blockInput measures from, which makes real pointers wait
 * before the next one.
 */
#include "game/ui/widgets/animated_button.h"

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "game/audio/sound_helper.h"

void AnimatedButton::SetInteractable(bool value) {
    interactable = value;
    if (normalSprite && disableSprite)
        if (engine::Image* img = btnImg()) img->SetSprite(value ? normalSprite.get() : disableSprite.get());
}

engine::Image* AnimatedButton::btnImg() {
    if (!btnImg_) btnImg_ = GetComponent<engine::Image>();
    return btnImg_.get();
}

bool AnimatedButton::blockInput() const {
    // After a click at 10.0 s, a tap at 10.4 is refused and one at 10.5 is taken, since the
    // comparison is strict.
    return engine::Time::realtimeSinceStartup() - realtimeSinceStartup < minClickInterval;
}

bool AnimatedButton::CanTakeFocus() const {
    return interactable && isActiveAndEnabled() && engine::CanvasGroup::EffectOn(gameObject()).interactable;
}

bool AnimatedButton::Counts(const engine::PointerEventData& eventData) const {
    // Events from code leave here, ahead of the interactable, canvas group and interval checks.
    if (!eventData.fromPointer) return true;
    if (!eventData.IsPrimary() || !interactable) return false;
    if (!engine::CanvasGroup::EffectOn(gameObject()).interactable) return false;
    return !blockInput();
}

void AnimatedButton::OnPointerDown(engine::PointerEventData& eventData) {
    isDown_ = true;
    if (!Counts(eventData) || !hasAnim) return;
    engine::Transform& t = transform();
    // Ends a tween still running from an earlier tap, so that two never drive the scale together
    // and the squash starts from originScale.
    engine::Tweens::DOComplete(&t);
    t.SetLocalScale(originScale);
    engine::Tweens::DOScale(t, {originScale.x * 0.9f, originScale.y * 0.85f, originScale.z}, 0.1f)
        .SetEase(engine::Ease::OutCubic)
        .SetUpdate(true);
    onTouch_.Invoke();
}

void AnimatedButton::OnPointerUp(engine::PointerEventData& eventData) {
    if (!Counts(eventData)) return;
    if (isSound) SoundHelper::Button();
    if (!hasAnim) return;
    engine::Transform& t = transform();
    engine::Tweens::DOComplete(&t);
    engine::Tweens::DOScale(t, originScale, 1.0f / 6.0f).SetEase(engine::Ease::OutBack, 5).SetUpdate(true);
}

void AnimatedButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (!Counts(eventData) || !isDown_) return;
    isDown_ = false;
    realtimeSinceStartup = engine::Time::realtimeSinceStartup();
    if (isActiveAndEnabled()) onClick_.Invoke();
}

void AnimatedButton::Click() {
    engine::PointerEventData code = engine::PointerEventData::FromCode();
    OnPointerDown(code);
    OnPointerUp(code);
}
