#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

// A bar drawn with sprites: a background, a fill resized to the value, and optionally a trailing fill
// behind it that follows the fill over 1.5 seconds (ease out-quad), so a loss stays visible for a moment.
// The fill shrinks towards its left end (the renderers are centred on their pivot). The trailing move is
// advanced by the bar's owner with Tick, once a frame: every hit starts a new move, and a tween per hit
// would churn the tween pool many times a second.
class StatusSlider : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> bgSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // May be absent.
    engine::Ref<engine::SpriteRenderer> deepRenderer;
    // The fill's full size, taken on creation.
    engine::Vector2 originSize;
    engine::Tween mainTween;
    float currentValue = 0;
    float maxValue = 0;
    // Updates are ignored while false.
    bool isEnable = false;

    void Setup(float currentValue, float maxValue);
    // Draw order: the fills above the background, the fill above the trailing fill.
    void Init();
    void UpdateSliderValue(float targetValue);
    void CalculateRendererSize(engine::SpriteRenderer& renderer, float value) const;
    void Reduce(float v) { UpdateSliderValue(currentValue - v); }
    void Add(float v) { UpdateSliderValue(currentValue + v); }
    // Fades the three renderers to transparent together over 0.9 seconds.
    void Hide();
    void SetFillRendererSprite(engine::Sprite* sprite);

    // Advances the trailing fill's move by `seconds` of scaled time.
    void Tick(float seconds);
    static constexpr float TrailSeconds = 1.5f;

    // The trailing fill's value now (the fill's own value is currentValue), and whether it is still moving.
    float deepValue() const { return deepValue_; }
    bool trailing() const { return trailing_; }

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void Awake() override;
    void OnDestroy() override;

private:
    void SetDeepValue(float v);
    float deepValue_ = 0;
    float trailFrom_ = 0, trailTo_ = 0, trailElapsed_ = 0;
    bool trailing_ = false;
};
