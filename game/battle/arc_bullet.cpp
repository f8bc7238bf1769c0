/*
 * Moves a projectile along an arc by adding a growing fall speed to a constant launch velocity in
 * each fixed step.
 */
#include "game/battle/arc_bullet.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Bullets {

void ArcBullet::Init(engine::Vector3 start, engine::Vector3 end, float speed, float scale) {
    from = start;
    to = end;
    timerScale = scale;
    const engine::Vector3 d = end - start;
    const float T = speed > 0 ? d.magnitude() / speed : 0.0f;
    // A shot onto its own start point has no flight: it lands at the next step.
    moveSpeed =
        T > 0 ? engine::Vector3(d.x / T, d.y / T - 0.5f * gravity * T, d.z / T) : engine::Vector3::zero();
    ownTransform->SetPosition(start);
    // Reset comes after the move, so the trail is cleared of points from the previous place.
    Reset();
}

void ArcBullet::Reset() {
    BulletBase::Reset();
    timer = 0;
    gravitySpeed = engine::Vector3::zero();
    if (trailRenderer) trailRenderer->Clear();
}

void ArcBullet::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    timer += dt;
    // The scale applies to both fall and step, so 2 flies the same arc in half the time.
    gravitySpeed.y = timer * gravity * timerScale;
    ownTransform->SetPosition(ownTransform->position() + (moveSpeed + gravitySpeed) * (dt * timerScale));
    TryHitTarget();
}

}  // namespace Bullets
