#include "game/battle/battle_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/battle/arc_bullet.h"
#include "game/battle/base_effect.h"
#include "game/battle/battle_sprites.h"
#include "game/battle/bullet_generator.h"
#include "game/battle/effect_cache_asset.h"
#include "game/battle/sprite_asset_loader.h"

namespace BattleTemplates {
namespace {

struct BulletSpec {
    const char* name;
    const char* hitEffect;
    float size;
    engine::Color trail;
};

// One per projectile of the soldier table's ranged kinds.
const BulletSpec kBullets[] = {
    {"Arrow", "ArrowHit", 1.0f, {1, 1, 1, 0.5f}},
    {"BombBall", "BombBlast", 1.0f, {0.4f, 0.4f, 0.45f, 0.4f}},
    {"FireBall", "FireHit", 1.0f, {1, 0.55f, 0.15f, 0.6f}},
    {"IceBall", "IceHit", 1.0f, {0.6f, 0.85f, 1, 0.6f}},
};

struct EffectSpec {
    const char* name;
    const char* flashSprite;
    float duration;
    float startScale, endScale;
    const char* particleSprite;
    int particles;
    float particleSpeed, particleLife, particleSize;
    float gravity;
};

const EffectSpec kEffects[] = {
    {CollectSoldierEffect, "CollectGlow", 2.0f, 0.8f, 1.0f, "Sparkle", 8, 0.3f, 0.8f, 0.25f, 0},
    {"ArrowHit", "HitSpark", 0.3f, 0.5f, 1.1f, nullptr, 0, 0, 0, 0, 0},
    {"BombBlast", "Explosion", 0.5f, 0.4f, 1.3f, "Smoke", 4, 0.6f, 0.45f, 0.35f, -0.05f},
    {"FireHit", "FireBurst", 0.4f, 0.5f, 1.1f, "Ember", 4, 1.2f, 0.35f, 0.12f, 0.3f},
    {"IceHit", "IceBurst", 0.4f, 0.5f, 1.1f, "Snowflake", 4, 0.9f, 0.35f, 0.15f, 0.2f},
};

void BuildBullet(const BulletSpec& spec, engine::GameObject& root) {
    auto* bullet = root.AddComponent<Bullets::ArcBullet>();
    bullet->hitEffectKey = spec.hitEffect;
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->time = 0.12f;
    trail->startWidth = 0.06f;
    trail->endWidth = 0;
    trail->startColor = spec.trail;
    trail->endColor = engine::Color(spec.trail.r, spec.trail.g, spec.trail.b, 0);
    trail->minVertexDistance = 0.15f;
    bullet->trailRenderer = trail;
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->facing = engine::Facing::Billboard;
    r->sortingOrder = 5;
    r->SetSprite(BattleSprites::Find(BattleSprites::World, spec.name));
    if (r->sprite()) r->SetSize(r->sprite()->size() * spec.size);
}

void BuildEffect(const EffectSpec& spec, engine::GameObject& root) {
    auto* effect = root.AddComponent<FlashEffect>();
    effect->duration = spec.duration;
    effect->startScale = spec.startScale;
    effect->endScale = spec.endScale;
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->facing = engine::Facing::Billboard;
    r->sortingOrder = 6;
    r->SetSprite(BattleSprites::Find(BattleSprites::World, spec.flashSprite));
    effect->flash = r;
    if (spec.particleSprite && spec.particles > 0) {
        auto* ps = root.AddComponent<engine::ParticleSystem>();
        ps->main.duration = spec.duration;
        ps->main.loop = false;
        ps->main.startLifetime = engine::MinMaxFloat(spec.particleLife * 0.7f, spec.particleLife);
        ps->main.startSpeed = engine::MinMaxFloat(spec.particleSpeed * 0.5f, spec.particleSpeed);
        ps->main.startSize = engine::MinMaxFloat(spec.particleSize * 0.7f, spec.particleSize);
        ps->main.gravityModifier = spec.gravity;
        ps->main.simulationSpace = engine::SimulationSpace::World;
        ps->main.maxParticles = spec.particles;
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {{0, spec.particles}};
        ps->shape.shape = engine::ParticleShape::Sphere;
        ps->shape.radius = 0.1f;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color = engine::Gradient({}, {{1, 0}, {0, 1}});
        ps->sortingOrder = 7;
        ps->SetSprite(BattleSprites::Find(BattleSprites::World, spec.particleSprite));
    }
}

}  // namespace

void Register() {
    for (const BulletSpec& b : kBullets)
        engine::Resources::RegisterPrefab(std::string(BulletFolder) + b.name,
                                          [&b](engine::GameObject& root) { BuildBullet(b, root); });
    for (const EffectSpec& e : kEffects)
        engine::Resources::RegisterPrefab(std::string(EffectFolder) + e.name,
                                          [&e](engine::GameObject& root) { BuildEffect(e, root); });

    engine::Resources::RegisterAsset("Asset/BulletGenerator", [] {
        auto generator = std::make_unique<Bullets::BulletGenerator>();
        for (const BulletSpec& b : kBullets)
            generator->bulletTemplates.push_back(
                engine::Resources::Load<Bullets::BulletBase>(std::string(BulletFolder) + b.name));
        return generator;
    });
    engine::Resources::RegisterAsset("Asset/EffectCacheAsset", [] {
        auto cache = std::make_unique<EffectCacheAsset>();
        for (const EffectSpec& e : kEffects)
            cache->effectTemplates.push_back(
                engine::Resources::Load<BaseEffect>(std::string(EffectFolder) + e.name));
        return cache;
    });
    engine::Resources::RegisterAsset("Asset/SpriteAssetLoader",
                                     [] { return std::make_unique<SpriteAssetLoader>(); });
}

}  // namespace BattleTemplates
