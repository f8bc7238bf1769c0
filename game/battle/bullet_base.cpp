/*
 * Decides when a projectile has landed and what follows: the hit event, the return to its owner
 * and the landing effect. A flight starts with Reset, may be tied to a target by WatchTarget, and
 * ends in OnHit.
 */
#include "game/battle/bullet_base.h"

#include "engine/core/transform.h"
#include "game/battle/battle_soldier.h"
#include "game/battle/effect_cache_asset.h"
#include "game/board/game_helper.h"

namespace Bullets {

void BulletBase::Awake() {
    ownTransform = &transform();
    onHit_.Reserve(1);  // the attack that fired it: its first shot adds nothing then
}

void BulletBase::Reset() {
    disabled = false;
    onHit_.Clear();
    watched_.reset();
    watching_ = false;
}

void BulletBase::TryHitTarget() {
    const engine::Vector3 p = ownTransform->position();
    if (Game::GameHelper::RunOver(from, to, p) || Game::GameHelper::JudgePointInRange(p, to, 0.2f)) OnHit();
}

void BulletBase::OnHit() {
    // Has to come before the test of disabled, which it may set. PlayHitEffect reads the position
    // after the recycle listeners have run, so they must leave it in place.
    CheckWatched();
    if (!disabled) onHit_.Invoke();
    onRecycle_.Invoke(*this);
    PlayHitEffect();
}

void BulletBase::PlayHitEffect() {
    if (!hitEffectKey.empty())
        GameEffectManager::Instance()->ShowEffect(hitEffectKey, ownTransform->position(), 1);
}

void BulletBase::WatchTarget(BattleSoldier& target) {
    watched_ = &target;
    watchedDeaths_ = target.deathCount();
    watching_ = true;
}

void BulletBase::CheckWatched() {
    if (!watching_) return;
    // Comparing counts catches a target that died and was revived: watched at 3 and found at 4, it
    // voids the hit though it is alive again.
    const BattleSoldier* t = watched_.get();
    // A target that is gone altogether died too.
    if (!t || t->deathCount() != watchedDeaths_) Invalidate();
    watched_.reset();
    watching_ = false;
}

}  // namespace Bullets
