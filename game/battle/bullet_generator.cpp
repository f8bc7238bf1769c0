/*
 * Lends projectiles from a shared pool and takes them back on landing. OnInit registers the
 * templates under their object names, GenerationBullet pops by such a name, and the recycle event
 * leads back to RecycleBullet, so the names in bulletDict must match those of the templates.
 */
#include "game/battle/bullet_generator.h"

#include "engine/core/game_object.h"
#include "game/foundation/drovane/object_pool.h"

namespace Bullets {

using BulletPool = Drovane::ObjectPool<BulletBase>;

BulletGenerator::BulletGenerator()
    : bulletDict{{"Archer", "Arrow"},
                 {"BombMan", "BombBall"},
                 {"FireMage", "FireBall"},
                 {"IceMage", "IceBall"},
                 {"RobinHood", "Arrow"},
                 {"Apollo", "Arrow"},
                 {"ElementalEnvoy", "FireBall"},
                 {"Archon", "FireBall"}} {}

void BulletGenerator::OnInit() {
    for (const engine::Ref<BulletBase>& t : bulletTemplates)
        if (t) BulletPool::AddObjectTemplate(t->gameObject().name(), t.get());
}

const std::string& BulletGenerator::GetBulletName(const Soldier& soldier) const {
    static const std::string arrow = "Arrow";
    // The fallback is a static string because the method returns a reference that must outlive the
    // call.
    auto it = bulletDict.find(soldier.Name);
    return it == bulletDict.end() ? arrow : it->second;
}

BulletBase* BulletGenerator::GenerationBullet(std::string_view bulletKey) {
    BulletBase* bullet = BulletPool::PopObject(bulletKey);
    // Pooled projectiles keep their old listeners. Without this, a second use would carry two
    // handlers and one landing would push the projectile twice.
    bullet->onRecycle().Clear();
    bullet->onRecycle().Add({this, &BulletGenerator::OnRecycle});
    return bullet;
}

void BulletGenerator::RecycleBullet(BulletBase* bulletBase) {
    if (!bulletBase) return;
    BulletPool::PushObject(bulletBase->gameObject().name(), bulletBase);
}

}  // namespace Bullets
