/*
 * Hands out pooled effects and shows them in the world. GameEffectManager pops one through
 * EffectCacheAsset, places it, scales it and plays it; the callback set at the pop brings it back
 * to the pool. An unknown name gives a warning and null, which callers must expect.
 */
#include "game/battle/effect_cache_asset.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/foundation/drovane/object_pool.h"

using EffectPool = Drovane::ObjectPool<BaseEffect>;

void EffectCacheAsset::OnInit() {
    for (const engine::Ref<BaseEffect>& t : effectTemplates)
        if (t) EffectPool::AddObjectTemplate(t->gameObject().name(), t.get());
}

BaseEffect* EffectCacheAsset::PopEffect(std::string_view effectName) {
    BaseEffect* effect = nullptr;
    if (!EffectPool::TryPopObject(effectName, effect)) {
        engine::Log::Warning("no effect named '" + std::string(effectName) + "'");
        return nullptr;
    }
    effect->SetupRecycle({this, &EffectCacheAsset::PushOwn});
    return effect;
}

void EffectCacheAsset::PushEffect(std::string_view effectName, BaseEffect* effect) {
    EffectPool::PushObject(effectName, effect);
}

BaseEffect* GameEffectManager::ShowEffect(std::string_view type, engine::Vector3 position, float scale) {
    EffectCacheAsset* cache = EffectCacheAsset::Instance();
    BaseEffect* effect = cache ? cache->PopEffect(type) : nullptr;
    if (!effect) return nullptr;
    // Place and scale are set before Play, since a reused effect still has those of its last
    // showing.
    effect->transform().SetPosition(position);
    effect->SetScale(scale);
    effect->Play();
    return effect;
}

BaseEffect* GameEffectManager::ShowEffect(std::string_view type, engine::Vector3 position,
                                          engine::Transform* parent, float scale) {
    BaseEffect* effect = ShowEffect(type, position, scale);
    if (effect && parent) effect->transform().SetParent(parent, true);
    return effect;
}

void GameEffectManager::RecycleEffect(BaseEffect* effect) {
    // Goes through the effect itself instead of PushEffect, so the return uses the callback that
    // PopEffect installed.
    if (effect) effect->RecycleEffect();
}
