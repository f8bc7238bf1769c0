#pragma once

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

// A pooled visual effect: taken from the effect pool, placed, scaled and played; it recycles itself after
// `duration` seconds of scaled time, or when told to.
class BaseEffect : public engine::Component {
public:
    using RecycleCallback = engine::Delegate<void(BaseEffect&)>;

    float duration = 2;
    bool isAutoRecycle = true;
    RecycleCallback recycleCallback;
    engine::Tween mainTween;
    float recycleTimer = 0;
    // The template's own local scale, taken on the first SetScale (zero until then).
    engine::Vector3 initScale;

    virtual void SetupRecycle(RecycleCallback callback) { recycleCallback = callback; }
    virtual void Setup() {}
    // Stays visible even when its parent is hidden (it is detached from an inactive parent); the recycle
    // time starts again.
    virtual void Play();
    virtual void Recycle();
    // Stops the effect's frame routines, then Recycle.
    virtual void RecycleEffect();
    void SetScale(float scale);
    void ChangeDuration(float seconds) { duration = seconds; }

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }
    void Update() override;
};

// An effect with a sprite that flashes: it grows from `startScale` to `endScale` times the sprite's size and
// fades out over `flashTime` seconds (or the whole duration). The sprite is drawn on the effect's own object.
class FlashEffect : public BaseEffect {
public:
    engine::Ref<engine::SpriteRenderer> flash;
    float startScale = 0.4f;
    float endScale = 1.2f;
    float flashTime = 0;

    void Play() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Pose();
};

// Destroys its object `time` seconds after each time it is enabled.
class AutoDestroy : public engine::Component {
public:
    float time = 0;

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void OnEnable() override;
};
