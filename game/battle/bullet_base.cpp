#include "game/battle/bullet_base.h"

#include "engine/core/transform.h"
#include "game/battle/battle_soldier.h"
#include "game/battle/effect_cache_asset.h"
#include "game/board/game_helper.h"

namespace Bullets {

void BulletBase::Awake() { ownTransform = &transform(); }

void BulletBase::Reset() {
    disabled = false;
    onHit_.Clear();
}

void BulletBase::TryHitTarget() {
    const engine::Vector3 p = ownTransform->position();
    if (Game::GameHelper::RunOver(from, to, p) || Game::GameHelper::JudgePointInRange(p, to, 0.2f)) OnHit();
}

void BulletBase::OnHit() {
    StopWatching();
    if (!disabled) onHit_.Invoke();
    onRecycle_.Invoke(*this);
    PlayHitEffect();
}

void BulletBase::PlayHitEffect() {
    if (!hitEffectKey.empty()) GameEffectManager::Instance()->ShowEffect(hitEffectKey, ownTransform->position(), 1);
}

void BulletBase::WatchTarget(BattleSoldier& target) {
    StopWatching();
    watched_ = &target;
    target.onDie().Add({this, &BulletBase::OnWatchedDie});
}

void BulletBase::StopWatching() {
    if (BattleSoldier* t = watched_.get()) t->onDie().Remove({this, &BulletBase::OnWatchedDie});
    watched_.reset();
}

}  // namespace Bullets
