#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace mf::bench {

// The lower bound of a battle frame: the work the game's frame does for each thing on the field, written as
// plain loops over plain arrays (no objects, handles, components, events or hierarchy). Enemies walk their
// road (a step towards the next node, the node test), advance their clip and are posed; figures count down
// to their next attack, test the range, lunge, turn to their target and launch a projectile at the blow;
// projectiles fly in fixed steps and land on one enemy or, for area kinds, on every enemy within the blast;
// a hit moves the enemy's hit-point bar and its trailing fill; every landing shows a flash and its particles,
// and every projectile leaves a trail. A benchmark runs it beside the real frame, from the same field.
struct FloorSetup {
    struct Figure {
        engine::Vector3 position;
        float range = 0, attackInterval = 1;
        float areaRadius = 0;  // 0: single target
        float attackPeak = 0.5f, attackClip = 0.8f;
    };
    struct Enemy {
        engine::Vector3 position;
        int road = 0, node = 0;
        float speed = 0;  // world units a second
        int hp = 0;
    };
    std::vector<Figure> figures;
    std::vector<Enemy> enemies;
    std::vector<std::vector<engine::Vector3>> roads;
    int damage = 1;
    int particlesPerLanding = 4;
};

class BattleFloor {
public:
    explicit BattleFloor(const FloorSetup& setup);
    // One frame of `dt` seconds.
    void Frame(float dt);
    int bulletsInFlight() const { return static_cast<int>(bullets_.size()); }

private:
    struct Enemy {
        engine::Vector3 position, from, to;
        int road = 0, node = 0;
        float speed = 0, clip = 0;
        int hp = 0;
        float barFrom = 0, barTo = 0, barTime = 1;
        engine::Vector3 poseOffset, poseScale;
    };
    struct Figure {
        FloorSetup::Figure setup;  // as placed: range, attack timing, area
        float timer = 0, clip = -1;
        int target = -1;
        bool facingLeft = false;
        engine::Vector3 poseOffset, poseScale;
    };
    struct Bullet {
        engine::Vector3 position, from, to, velocity;
        float time = 0, radius = 0;
        int target = -1;
        engine::Vector3 trail[8];
        int trailPoints = 0;
    };
    struct Flash {
        engine::Vector3 position;
        float age = 0, size = 0, alpha = 1;
        engine::Vector3 particles[8], velocities[8];
    };

    void StepBullets(float dt);
    void Land(const Bullet& b);
    void Hit(Enemy& e);
    void UpdateFigure(Figure& f, float dt);
    void UpdateEnemy(Enemy& e, float dt);
    void UpdateFlashes(float dt);

    std::vector<std::vector<engine::Vector3>> roads_;
    std::vector<Enemy> enemies_;
    std::vector<Figure> figures_;
    std::vector<Bullet> bullets_;
    std::vector<Flash> flashes_;
    int damage_ = 1, particles_ = 4;
    float fixedTime_ = 0;
};

}  // namespace mf::bench
