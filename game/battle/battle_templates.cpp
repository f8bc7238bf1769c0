/*
 * Turns two constant tables into prefab builders for projectiles and landing effects, and
 * registers factories for the singletons that list them. Register ties the parts together: the
 * loops register each row under folder plus name, and the factories load the same paths, so a new
 * row reaches both the prefab and the template list. BuildBullet and BuildEffect add the
 * components to the root they are given and copy the row's numbers into them.
 */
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

// The name does double duty as the last part of the prefab path and as the sprite name in the
// World atlas. The hit effect is looked up by name when the projectile lands, so it has to match a
// row of kEffects.
struct BulletRecipe {
    const char* name;
    const char* hitEffect;
    // Factor on the sprite's own size; 1 keeps it as drawn.
    float size;
    engine::Color trail;
};

// One per projectile of the soldier table's ranged kinds.
const BulletRecipe kBullets[] = {
    {"Arrow", "ArrowHit", 1.0f, {1, 1, 1, 0.5f}},
    {"BombBall", "BombBlast", 1.0f, {0.4f, 0.4f, 0.45f, 0.4f}},
    {"FireBall", "FireHit", 1.0f, {1, 0.55f, 0.15f, 0.6f}},
    {"IceBall", "IceHit", 1.0f, {0.6f, 0.85f, 1, 0.6f}},
};

// One landing or pickup effect: a scaled flash and an optional burst of particles. A null particle
// sprite or a count of 0 leaves the particle system out, as in the ArrowHit row.
struct EffectRecipe {
    const char* name;
    const char* flashSprite;
    float duration;
    float startScale, endScale;
    const char* particleSprite;
    int particles;
    // Upper ends of the ranges; BuildEffect derives the lower ends from them.
    float particleSpeed, particleLife, particleSize;
    float gravity;
};

const EffectRecipe kEffects[] = {
    {CollectSoldierEffect, "CollectGlow", 2.0f, 0.8f, 1.0f, "Sparkle", 8, 0.3f, 0.8f, 0.25f, 0},
    {"ArrowHit", "HitSpark", 0.3f, 0.5f, 1.1f, nullptr, 0, 0, 0, 0, 0},
    {"BombBlast", "Explosion", 0.5f, 0.4f, 1.3f, "Smoke", 4, 0.6f, 0.45f, 0.35f, -0.05f},
    {"FireHit", "FireBurst", 0.4f, 0.5f, 1.1f, "Ember", 4, 1.2f, 0.35f, 0.12f, 0.3f},
    {"IceHit", "IceBurst", 0.4f, 0.5f, 1.1f, "Snowflake", 4, 0.9f, 0.35f, 0.15f, 0.2f},
};

void BuildBullet(const BulletRecipe& recipe, engine::GameObject& root) {
    auto* bullet = root.AddComponent<Bullets::ArcBullet>();
    bullet->hitEffectKey = recipe.hitEffect;
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->time = 0.12f;
    trail->startWidth = 0.06f;
    trail->endWidth = 0;
    trail->startColor = recipe.trail;
    // Same colour with alpha 0, so the tail fades out without shifting towards another hue.
    trail->endColor = engine::Color(recipe.trail.r, recipe.trail.g, recipe.trail.b, 0);
    trail->minVertexDistance = 0.15f;
    bullet->trailRenderer = trail;
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->facing = engine::Facing::Billboard;
    r->sortingOrder = 5;
    r->SetSprite(BattleSprites::Find(BattleSprites::World, recipe.name));
    // Find returns null for a missing sprite; the size is then left alone and the projectile still
    // flies, without a picture.
    if (r->sprite()) r->SetSize(r->sprite()->size() * recipe.size);
}

void BuildEffect(const EffectRecipe& recipe, engine::GameObject& root) {
    auto* effect = root.AddComponent<FlashEffect>();
    effect->duration = recipe.duration;
    effect->startScale = recipe.startScale;
    effect->endScale = recipe.endScale;
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->facing = engine::Facing::Billboard;
    // Between the projectiles at 5 and the particles at 7, so a flash covers the projectile and
    // its particles show over the flash.
    r->sortingOrder = 6;
    r->SetSprite(BattleSprites::Find(BattleSprites::World, recipe.flashSprite));
    effect->flash = r;
    if (recipe.particleSprite && recipe.particles > 0) {
        auto* ps = root.AddComponent<engine::ParticleSystem>();
        ps->main.duration = recipe.duration;
        ps->main.loop = false;
        // Lifetimes span 70 to 100 percent of the recipe's value: the BombBlast smoke with 0.45
        // gets 0.315 to 0.45. Speed below starts at half, size again at 70 percent.
        ps->main.startLifetime = engine::MinMaxFloat(recipe.particleLife * 0.7f, recipe.particleLife);
        ps->main.startSpeed = engine::MinMaxFloat(recipe.particleSpeed * 0.5f, recipe.particleSpeed);
        ps->main.startSize = engine::MinMaxFloat(recipe.particleSize * 0.7f, recipe.particleSize);
        ps->main.gravityModifier = recipe.gravity;
        ps->main.simulationSpace = engine::SimulationSpace::World;
        ps->main.maxParticles = recipe.particles;
        // With no steady rate, the burst at time 0 is the only source; maxParticles equals its
        // count, so the whole burst fits.
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {{0, recipe.particles}};
        ps->shape.shape = engine::ParticleShape::Sphere;
        ps->shape.radius = 0.1f;
        ps->colorOverLifetime.enabled = true;
        // No colour keys, only alpha falling from 1 at birth to 0 at the end of each particle's
        // life.
        ps->colorOverLifetime.color = engine::Gradient({}, {{1, 0}, {0, 1}});
        ps->sortingOrder = 7;
        ps->SetSprite(BattleSprites::Find(BattleSprites::World, recipe.particleSprite));
    }
}

}  // namespace

void Register() {
    // The builders capture the row by reference. That stays valid after Register returns because
    // the tables have static storage; a local table would leave them dangling.
    for (const BulletRecipe& b : kBullets)
        engine::Resources::RegisterPrefab(std::string(BulletFolder) + b.name,
                                          [&b](engine::GameObject& root) { BuildBullet(b, root); });
    for (const EffectRecipe& e : kEffects)
        engine::Resources::RegisterPrefab(std::string(EffectFolder) + e.name,
                                          [&e](engine::GameObject& root) { BuildEffect(e, root); });

    // The prefab loads run inside the factory, by which time the loops above have registered each
    // path it asks for.
    engine::Resources::RegisterAsset("Asset/BulletGenerator", [] {
        auto generator = std::make_unique<Bullets::BulletGenerator>();
        for (const BulletRecipe& b : kBullets)
            generator->bulletTemplates.push_back(
                engine::Resources::Load<Bullets::BulletBase>(std::string(BulletFolder) + b.name));
        return generator;
    });
    engine::Resources::RegisterAsset("Asset/EffectCacheAsset", [] {
        auto cache = std::make_unique<EffectCacheAsset>();
        for (const EffectRecipe& e : kEffects)
            cache->effectTemplates.push_back(
                engine::Resources::Load<BaseEffect>(std::string(EffectFolder) + e.name));
        return cache;
    });
    engine::Resources::RegisterAsset("Asset/SpriteAssetLoader",
                                     [] { return std::make_unique<SpriteAssetLoader>(); });
}

}  // namespace BattleTemplates
