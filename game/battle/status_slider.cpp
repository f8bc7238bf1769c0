/*
 * Draws a value as the width of a sprite fill, with an optional second fill that lags behind.
 * Setup puts both fills at the same value; UpdateSliderValue then moves the main fill at once and
 * starts the lagging one, which advances only through Tick. Both are sized from originSize, which
 * Awake must have taken before the first resize.
 */
#include "game/battle/status_slider.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

void StatusSlider::Awake() {
    if (spriteRenderer) originSize = spriteRenderer->size();
}

void StatusSlider::OnDestroy() {
    mainTween.Kill();
}

void StatusSlider::Setup(float current, float max) {
    currentValue = current;
    maxValue = max;
    isEnable = true;
    Init();
    mainTween.Kill();
    trailing_ = false;
    deepValue_ = current;
    if (spriteRenderer) CalculateRendererSize(*spriteRenderer, current);
    if (deepRenderer) CalculateRendererSize(*deepRenderer, current);
}

void StatusSlider::Init() {
    // Sorting orders are derived upwards from the background, so without it or the main fill they
    // are left as they are.
    if (!bgSpriteRenderer || !spriteRenderer) return;
    if (deepRenderer) {
        deepRenderer->sortingOrder = bgSpriteRenderer->sortingOrder + 1;
        spriteRenderer->sortingOrder = deepRenderer->sortingOrder + 1;
    } else {
        spriteRenderer->sortingOrder = bgSpriteRenderer->sortingOrder + 1;
    }
}

void StatusSlider::UpdateSliderValue(float targetValue) {
    if (!isEnable) return;
    const float previous = currentValue;
    // Overkill stops at 0 and healing at maxValue.
    currentValue = std::clamp(targetValue, 0.0f, maxValue);
    if (spriteRenderer) CalculateRendererSize(*spriteRenderer, currentValue);
    if (!deepRenderer) return;
    // The running move is dropped; the new one goes from the fill's previous value to its new one.
    SetDeepValue(previous);
    trailFrom_ = previous;
    trailTo_ = currentValue;
    trailElapsed_ = 0;
    trailing_ = true;
}

void StatusSlider::Tick(float seconds) {
    if (!trailing_) return;
    trailElapsed_ += seconds;
    const float t = std::min(1.0f, trailElapsed_ / TrailSeconds);
    // From 100 to 60, halfway through the time the easing gives 0.75, so the fill already stands
    // at 70.
    SetDeepValue(trailFrom_ + (trailTo_ - trailFrom_) * engine::Easing::Evaluate(engine::Ease::OutQuad, t));
    if (t >= 1) trailing_ = false;
}

void StatusSlider::SetDeepValue(float v) {
    deepValue_ = v;
    if (deepRenderer) CalculateRendererSize(*deepRenderer, v);
}

void StatusSlider::CalculateRendererSize(engine::SpriteRenderer& renderer, float value) const {
    // A maximum of zero draws an empty bar instead of dividing by zero.
    const float ratio = maxValue != 0 ? value / maxValue : 0.0f;
    renderer.SetSize({originSize.x * ratio, originSize.y});
    // Shifts the centred sprite left by half the lost width to hold its left edge: at full width 2
    // and ratio 0.25, x is -0.75 and the edge stays at -1.
    const float x = ratio >= 1 ? 0.0f : (1 - ratio) * originSize.x * -0.5f;
    renderer.transform().SetLocalPosition({x, 0, 0});
}

void StatusSlider::Hide() {
    mainTween.Kill();
    engine::Sequence fade = engine::Tweens::NewSequence();
    bool first = true;
    for (engine::SpriteRenderer* r : {bgSpriteRenderer.get(), spriteRenderer.get(), deepRenderer.get()}) {
        if (!r) continue;
        engine::Tweener t = engine::Tweens::DOFade(*r, 0.0f, 0.9f);
        // The first renderer present opens the sequence and the others join it, so the fade works
        // whichever of them are absent.
        if (first) {
            fade.Append(t);
            first = false;
        } else {
            fade.Join(t);
        }
    }
    // Kept so that Setup, OnDestroy or another Hide can stop the fade.
    mainTween = fade.SetTarget(this);
}

void StatusSlider::SetFillRendererSprite(engine::Sprite* sprite) {
    if (spriteRenderer) spriteRenderer->SetSprite(sprite);
}
