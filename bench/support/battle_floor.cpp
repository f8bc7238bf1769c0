/*
 * Steps a whole battle field held in flat arrays, one Frame call at a time. The constructor copies
 * the setup; after that Frame moves bullets in fixed steps, then updates figures, enemies and
 * flashes with the frame's own time. Figures launch bullets, bullets land as hits and flashes, and
 * hits change the enemies' hit points and bars. Figures and bullets name their enemy by index,
 * which holds because enemies_ is never shrunk or reordered: a dead enemy keeps its slot with 0
 * hit points. Bullets and flashes have no fixed order, so a removed one is overwritten by the
 * last.
 */
#include "bench/support/battle_floor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mf::bench {
namespace {
using engine::Vector3;

constexpr float kFixedStep = 0.02f, kGravity = -9.81f, kBulletSpeed = 20, kFlashLife = 0.4f;
constexpr float kPi = 3.14159265f, kTau = 2 * kPi;

// The cast cuts towards zero, so 2.75 gives 0.75; callers pass times that are not negative.
float Fraction(float t) {
    return t - static_cast<float>(static_cast<std::int32_t>(t));
}
// The same parabola sine the game's poses use.
float Sin(float x) {
    // Whole turns are taken off first, because the parabola holds only from -pi to pi: 4.71
    // becomes -1.57. The cast rounds down only for x of at least -pi.
    x -= kTau * static_cast<float>(static_cast<std::int32_t>((x + kPi) * (1 / kTau)));
    const float y = (4 / kPi) * x - (4 / (kPi * kPi)) * x * std::abs(x);
    // Pulls the parabola closer to the sine: at pi/6 it gives 0.556, and this step brings that to
    // 0.5.
    return 0.225f * (y * std::abs(y) - y) + y;
}
// True once p lies beyond the plane through `to` across the line of travel. With from equal to
// `to` it is false, so callers pair it with Near.
bool Passed(Vector3 from, Vector3 to, Vector3 p) {
    return Vector3::Dot(to - from, p - to) > 0;
}
bool Near(Vector3 a, Vector3 b, float r) {
    return (a - b).sqrMagnitude() <= r * r;
}
}  // namespace

BattleFloor::BattleFloor(const FloorSetup& setup)
    : roads_(setup.roads), damage_(setup.damage), particles_(std::min(8, setup.particlesPerLanding)) {
    for (const FloorSetup::Enemy& s : setup.enemies) {
        Enemy e;
        e.position = e.from = s.position;
        e.road = s.road;
        // A node past the end is clamped to the last one, so 7 on a road of five nodes becomes 4.
        // Each road used needs at least one node.
        e.node = std::min<int>(s.node, static_cast<int>(roads_[static_cast<std::size_t>(s.road)].size()) - 1);
        e.to = roads_[static_cast<std::size_t>(e.road)][static_cast<std::size_t>(e.node)];
        e.speed = s.speed;
        e.hp = s.hp;
        enemies_.push_back(e);
    }
    for (const FloorSetup::Figure& s : setup.figures) {
        Figure f;
        f.setup = s;
        figures_.push_back(f);
    }
    bullets_.reserve(256);
    flashes_.reserve(256);
}

void BattleFloor::Frame(float dt) {
    // The remainder carries over: at 1/60 s the first frame runs no step, the second reaches
    // 0.033, runs one and keeps 0.013.
    for (fixedTime_ += dt; fixedTime_ >= kFixedStep; fixedTime_ -= kFixedStep) StepBullets(kFixedStep);
    for (Figure& f : figures_) UpdateFigure(f, dt);
    for (Enemy& e : enemies_) UpdateEnemy(e, dt);
    UpdateFlashes(dt);
}

void BattleFloor::StepBullets(float dt) {
    for (std::size_t i = 0; i < bullets_.size();) {
        Bullet& b = bullets_[i];
        b.time += dt;
        b.position += (b.velocity + Vector3(0, b.time * kGravity, 0)) * dt;
        // The trail is a ring of eight: trailPoints keeps counting, and the ninth point overwrites
        // slot 0. A point is added only after moving more than 0.15 from the latest.
        if (b.trailPoints == 0 || !Near(b.position, b.trail[(b.trailPoints - 1) % 8], 0.15f))
            b.trail[b.trailPoints++ % 8] = b.position;
        // A step covers about 0.4 units, enough to jump over the 0.2 radius, so Passed catches an
        // overshoot.
        if (Passed(b.from, b.to, b.position) || Near(b.position, b.to, 0.2f)) {
            Land(b);
            // The index stays put, so the bullet moved into this slot gets its own step next.
            b = bullets_.back();
            bullets_.pop_back();
        } else {
            ++i;
        }
    }
}

// A blast is centred on the aimed point, while a single-target bullet hits its enemy wherever that
// has walked since the launch.
void BattleFloor::Land(const Bullet& b) {
    if (b.radius > 0) {
        for (Enemy& e : enemies_)
            if (Near(e.position, b.to, b.radius)) Hit(e);
    } else if (b.target >= 0) {
        Hit(enemies_[static_cast<std::size_t>(b.target)]);
    }
    Flash f;
    f.position = b.position;
    for (int p = 0; p < particles_; ++p) {
        f.particles[p] = b.position;
        f.velocities[p] = Vector3(0.3f * static_cast<float>(p - 2), 0.5f, 0.2f * static_cast<float>(p % 3));
    }
    flashes_.push_back(f);
}

void BattleFloor::Hit(Enemy& e) {
    const float before = static_cast<float>(e.hp);
    e.hp = std::max(0, e.hp - damage_);
    // The trailing fill restarts at the old hit points; barTime 0 makes UpdateEnemy run it down
    // again.
    e.barFrom = before;
    e.barTo = static_cast<float>(e.hp);
    e.barTime = 0;
}

void BattleFloor::UpdateFigure(Figure& f, float dt) {
    const FloorSetup::Figure& s = f.setup;
    if (f.target < 0) {
        // The idle scan: the nearest enemy in reach.
        float best = s.range * s.range;
        for (std::size_t i = 0; i < enemies_.size(); ++i) {
            const float d = (enemies_[i].position - s.position).sqrMagnitude();
            if (d <= best && enemies_[i].hp > 0) {
                best = d;
                f.target = static_cast<int>(i);
            }
        }
        if (f.target < 0) return;
        // A full timer makes the first attack start in the same frame as the target is found.
        f.timer = s.attackInterval;
    }
    const Enemy& target = enemies_[static_cast<std::size_t>(f.target)];
    f.timer += dt;
    // The target is checked again only when an attack is due; a lost one is dropped and the next
    // frame scans.
    if (f.timer >= s.attackInterval) {
        f.timer = 0;
        if (target.hp <= 0 || !Near(target.position, s.position, s.range)) {
            f.target = -1;
            return;
        }
        f.clip = 0;
    }
    const Vector3 dir = target.position - s.position;
    f.facingLeft = dir.x < 0;
    if (f.clip >= 0) {
        // The attack clip, sped up to fit the interval, launches at its peak.
        const float clipSpeed = std::max(1.0f, s.attackClip / s.attackInterval);
        const float before = f.clip;
        // clip is a share from 0 to 1: a 0.8 s clip in a 0.5 s interval gets clipSpeed 1.6 and
        // ends after 0.5 s.
        f.clip += dt * clipSpeed / s.attackClip;
        // Testing for the crossing launches one bullet per swing, however long the frame.
        if (before < s.attackPeak && f.clip >= s.attackPeak) {
            Bullet b;
            b.from = b.position = s.position + Vector3(0, 0.9f, 0) + dir.normalized() * 0.3f;
            b.to = target.position;
            b.target = f.target;
            b.radius = s.areaRadius;
            const Vector3 d = b.to - b.from;
            const float t = d.magnitude() / kBulletSpeed;
            // The upward part cancels the fall over the flight: 10 units level take 0.5 s and need
            // about 2.45 upwards.
            b.velocity = t > 0 ? Vector3(d.x / t, d.y / t - 0.5f * kGravity * t, d.z / t) : Vector3();
            bullets_.push_back(b);
        }
        const float lunge = f.clip < s.attackPeak ? Sin(0.5f * kPi * f.clip / s.attackPeak) : 0.0f;
        f.poseOffset = {0, 0, 0.35f * lunge};
        f.poseScale = {1 + 0.08f * lunge, 1 - 0.06f * lunge, 1};
        if (f.clip >= 1) f.clip = -1;
    } else {
        const float bob = Sin(kTau * Fraction(f.timer / 0.6f));
        f.poseOffset = {0, 0.025f * (1 + bob), 0};
        f.poseScale = {1 + 0.03f * bob, 1 - 0.03f * bob, 1};
    }
}

void BattleFloor::UpdateEnemy(Enemy& e, float dt) {
    const std::vector<Vector3>& road = roads_[static_cast<std::size_t>(e.road)];
    if ((Passed(e.from, e.to, e.position) || Near(e.position, e.to, 0.1f)) &&
        e.node + 1 < static_cast<int>(road.size())) {
        // The new leg starts at the enemy's real position, so Passed measures along the path it
        // walks.
        e.from = e.position;
        e.to = road[static_cast<std::size_t>(++e.node)];
    }
    e.position += (e.to - e.position).normalized() * (e.speed * dt);
    e.clip += dt;
    const float f = Fraction(e.clip * 2);
    const float s = Sin(kTau * f);
    e.poseOffset = {0, 0.1f * std::abs(Sin(kPi * f)), 0};
    e.poseScale = {1 - 0.05f * s, 1 + 0.05f * s, 1};
    if (e.barTime < 1) {
        e.barTime = std::min(1.0f, e.barTime + dt / 1.5f);
        const float eased = 1 - (1 - e.barTime) * (1 - e.barTime);
        // Each frame closes an eased share of the remaining gap; at barTime 1 the share is 1 and
        // the fill meets barTo.
        e.barFrom += (e.barTo - e.barFrom) * eased;
    }
}

void BattleFloor::UpdateFlashes(float dt) {
    for (std::size_t i = 0; i < flashes_.size();) {
        Flash& f = flashes_[i];
        f.age += dt;
        if (f.age >= kFlashLife) {
            f = flashes_.back();
            flashes_.pop_back();
            continue;
        }
        const float t = f.age / kFlashLife;
        // Growth slows with age: halfway through, size is 0.95 of a final 1.1 and alpha is 0.5.
        f.size = 0.5f + 0.6f * (1 - (1 - t) * (1 - t));
        f.alpha = 1 - t;
        for (int p = 0; p < particles_; ++p) {
            f.velocities[p].y += kGravity * 0.2f * dt;
            f.particles[p] += f.velocities[p] * dt;
        }
        ++i;
    }
}

}  // namespace mf::bench
