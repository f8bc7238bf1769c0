#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/battle/bullet_base.h"
#include "game/config/records/soldier.h"
#include "game/core/scriptable_singleton.h"

namespace Bullets {

// The projectile templates, each named after its projectile, the table of which soldier shoots what, and
// the projectile pool.
class BulletGenerator : public Core::ScriptableSingleton<BulletGenerator> {
public:
    BulletGenerator();

    std::vector<engine::Ref<BulletBase>> bulletTemplates;
    // Soldier name → projectile name.
    std::map<std::string, std::string, std::less<>> bulletDict;

    void OnInit() override;
    // "Arrow" for a soldier the table does not name.
    const std::string& GetBulletName(const Soldier& soldier) const;
    BulletBase* GenerationBullet(const Soldier& soldier) { return GenerationBullet(GetBulletName(soldier)); }
    // A projectile from the pool (a fresh copy when none is idle), active, returning to the pool when it
    // lands.
    BulletBase* GenerationBullet(std::string_view bulletKey);
    void RecycleBullet(BulletBase* bulletBase);

private:
    void OnRecycle(BulletBase& bullet) { RecycleBullet(&bullet); }
};

}  // namespace Bullets
