#pragma once

#include "engine/render/trail_renderer.h"
#include "game/battle/bullet_base.h"

namespace Bullets {

// A ballistic arc under a fixed gravity: the flight time is the distance over `speed`, and the launch
// velocity brings it back to the end point's height after that time. It moves in the fixed physics step.
class ArcBullet : public BulletBase {
public:
    // May be absent.
    engine::Ref<engine::TrailRenderer> trailRenderer;
    float gravity = -10;
    // Only y changes.
    engine::Vector3 gravitySpeed;
    engine::Vector3 moveSpeed;
    float timer = 0;
    float timerScale = 1;

    void Init(engine::Vector3 from, engine::Vector3 to, float speed = 20, float timerScale = 1);
    void Reset() override;

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::FixedUpdate; }
    void FixedUpdate() override;
};

}  // namespace Bullets
