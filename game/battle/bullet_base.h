#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

class BattleSoldier;

namespace Bullets {

// A pooled projectile flying from `from` to a fixed end point `to`; it lands when it reaches or passes the
// end point (it follows nothing and collides with nothing).
class BulletBase : public engine::Component {
public:
    // The effect shown where it lands; may be empty.
    std::string hitEffectKey;
    engine::Vector3 from, to;
    engine::Transform* ownTransform = nullptr;
    // When true, the landing raises no hit.
    bool disabled = false;

    // Raised on landing unless disabled.
    engine::Event<>& onHit() { return onHit_; }
    // Raised on every landing, with this projectile.
    engine::Event<BulletBase&>& onRecycle() { return onRecycle_; }

    // Armed again, with no hit listeners.
    virtual void Reset();
    void Invalidate() { disabled = true; }
    // Lands when past `to` (seen from `from`) or within 0.2 of it.
    void TryHitTarget();
    void OnHit();
    void PlayHitEffect();
    // Turns this flight harmless if `target` dies before it lands: the landing checks whether the target's
    // dying ended meanwhile, as a listener on its onDie would have heard. The watch ends with the flight, so
    // a later flight of the same projectile does not hear this target's death, and the target keeps no
    // listener per shot.
    void WatchTarget(BattleSoldier& target);

protected:
    void Awake() override;

private:
    void CheckWatched();
    engine::Event<> onHit_;
    engine::Event<BulletBase&> onRecycle_;
    engine::Ref<BattleSoldier> watched_;
    std::uint32_t watchedDeaths_ = 0;
    bool watching_ = false;
};

}  // namespace Bullets
