/*
 * Registers one prefab builder per arena name. Given a root object, the builder lays a grid of
 * flat ground tiles and hangs one looping particle system above it, both as children of that root.
 * The arena name is the only input: it picks the ground sprite and the weather.
 */
#include "game/flow/arena_templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/math/quaternion.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/battle_sprites.h"

namespace {

// Large tiles of the arena's ground, below the battlefield's own ground and drawn before it.
void BuildSkirt(engine::GameObject& root, const std::string& arena) {
    constexpr float kTile = 8;  // the 2-unit ground tile, scaled by 4
    constexpr int kAcross = 7, kDeep = 8;
    engine::GameObject* skirt = engine::GameObject::Create("Skirt", &root.transform());
    engine::Sprite* ground = BattleSprites::Find(BattleSprites::Ground, arena + "_Ground");
    for (int i = 0; i < kAcross; ++i) {
        for (int j = 0; j < kDeep; ++j) {
            engine::GameObject* tile = engine::GameObject::Create("Tile", &skirt->transform());
            // Across, the tile centres run from (0 − 3) × 8 = −24 to (6 − 3) × 8 = 24, even about
            // the root. In depth they run from (0 − 2.5) × 8 = −20 to (7 − 2.5) × 8 = 36, so more
            // ground lies on the positive z side.
            tile->transform().SetLocalPosition(
                {(static_cast<float>(i) - (kAcross - 1) * 0.5f) * kTile, -0.02f,
                 (static_cast<float>(j) - 2.5f) * kTile});
            tile->transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
            tile->transform().SetLocalScale({4, 4, 1});
            auto* r = tile->AddComponent<engine::SpriteRenderer>();
            r->SetSprite(ground);
            r->sortingOrder = -40;
        }
    }
}

struct Weather {
    const char* sprite;
    engine::Color tint;
    float rate, lifetime, speed, size, gravity;
};

// Matches the exact name; PlainOfWar and any other name fall through to the last line. A negative
// gravity makes the particles drift upwards, a positive one lets them sink.
Weather WeatherOf(const std::string& arena) {
    if (arena == "FrostGarden") return {"Snowflake", {1, 1, 1, 0.9f}, 9, 7, 0.4f, 0.16f, 0.05f};
    if (arena == "Desert") return {"Smoke", {1, 0.93f, 0.78f, 0.35f}, 2.5f, 8, 0.5f, 0.9f, -0.01f};
    return {"Sparkle", {1, 0.98f, 0.7f, 0.7f}, 3, 6, 0.25f, 0.12f, -0.01f};  // pollen in the sun
}

// Drifting snow, dust or pollen over the field, from a wide emitter above it.
void BuildWeather(engine::GameObject& root, const std::string& arena) {
    const Weather w = WeatherOf(arena);
    engine::GameObject* o = engine::GameObject::Create("Weather", &root.transform());
    o->transform().SetLocalPosition({0, 6, 6});
    o->transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 5;
    ps->main.loop = true;
    ps->main.startLifetime = engine::MinMaxFloat(w.lifetime * 0.7f, w.lifetime);
    ps->main.startSpeed = engine::MinMaxFloat(w.speed * 0.5f, w.speed);
    ps->main.startSize = engine::MinMaxFloat(w.size * 0.6f, w.size);
    ps->main.startColor = w.tint;
    ps->main.gravityModifier = w.gravity;
    ps->main.simulationSpace = engine::SimulationSpace::World;
    // Room for the densest weather: snow at 9 a second, living at most 7 seconds, has about 63
    // flakes in the air.
    ps->main.maxParticles = 80;
    ps->emission.rateOverTime = w.rate;
    ps->shape.shape = engine::ParticleShape::Sphere;
    ps->shape.radius = 9;
    ps->colorOverLifetime.enabled = true;
    // Only alpha keys, as value and time: fade in over the first 15% of a particle's life and out
    // over the last 15%, so none pops in or out.
    ps->colorOverLifetime.color = engine::Gradient({}, {{0, 0}, {1, 0.15f}, {1, 0.85f}, {0, 1}});
    ps->SetSprite(BattleSprites::Find(BattleSprites::World, w.sprite));
    ps->sortingOrder = 50;
}

}  // namespace

void ArenaTemplates::Register() {
    for (const char* arena : Arenas) {
        // The name is captured as its own string, so the builder does not depend on the loop
        // variable.
        engine::Resources::RegisterPrefab(std::string("GameArena/") + arena, [name = std::string(arena)](engine::GameObject& root) {
            BuildSkirt(root, name);
            BuildWeather(root, name);
        });
    }
}
