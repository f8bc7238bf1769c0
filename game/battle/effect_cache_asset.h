#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/battle/base_effect.h"
#include "game/core/scriptable_singleton.h"
#include "game/core/singleton.h"

// The effect templates ("collect_soldier_effect" and the projectiles' landing effects), each named after its
// effect, and the pool they are taken from.
class EffectCacheAsset : public Core::ScriptableSingleton<EffectCacheAsset> {
public:
    std::vector<engine::Ref<BaseEffect>> effectTemplates;

    // Registers every template with the effect pool (once, on first use).
    void OnInit() override;
    // An effect from the pool, set to come back to it when it recycles itself; null when none can be made.
    BaseEffect* PopEffect(std::string_view effectName);
    void PushEffect(std::string_view effectName, BaseEffect* effect);
    void Preload() {}

private:
    // The recycle callback: pooled copies carry their template's name, which is the effect's name.
    void PushOwn(BaseEffect& effect) { PushEffect(effect.gameObject().name(), &effect); }
};

// Shows pooled effects in the world.
class GameEffectManager : public Core::Singleton<GameEffectManager> {
public:
    BaseEffect* ShowEffect(std::string_view type, engine::Vector3 position, float scale = 1);
    BaseEffect* ShowEffect(std::string_view type, engine::Vector3 position, engine::Transform* parent,
                           float scale);
    void RecycleEffect(BaseEffect* effect);

private:
    friend class Core::Singleton<GameEffectManager>;
    GameEffectManager() = default;
};
