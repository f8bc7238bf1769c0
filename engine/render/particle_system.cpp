/*
 * Steps particle effects on the CPU. A service of the engine walks the enabled systems each frame,
 * and Simulate ages and moves the live particles before it emits new ones. Bursts and the steady
 * rate both end in EmitOne, which takes a particle's start values from the system's own generator,
 * so the order of the draws is part of what a fixed seed reproduces. Play, Pause and Stop set the
 * state that the next Simulate acts on. A density setting shared by the systems thins what the
 * cycle emits.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/core/random.h"
#include "engine/core/slot_list.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
// Keeps the emission loop in Simulate moving: with a duration of 0 its slices would be empty and
// the remaining time would never shrink.
constexpr float kMinDuration = 0.05f;

}  // namespace

// The enabled particle systems of an engine, simulated once per frame at the Animation phase. Simulation
// calls no game code, so the list cannot change while it is walked.
class ParticleSimulation : public EngineService {
public:
    explicit ParticleSimulation(Engine& engine) {
        engine.AddSystem(EnginePhase::Animation, [this] {
            systems.Compact();
            for (ParticleSystem* ps : systems.items()) {
                const float dt = ps->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
                // The speed scales the whole step, so ageing, motion and emission change pace
                // together; at 0 the system freezes, because Simulate ignores a step that is not
                // positive.
                ps->Simulate(dt * ps->main.simulationSpeed);
            }
        });
    }
    static ParticleSimulation& Get() { return Engine::Current().Service<ParticleSimulation>(); }
    // Effects come and go by the dozen a frame in a battle: they leave at once.
    SlotList<ParticleSystem, &ParticleSystem::simulationSlot_> systems;
};

float ParticleSystem::NextRandom() {
    // PCG32 step, as engine::Random, on this system's own state.
    const std::uint64_t old = rng_;
    rng_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask matters when rot is 0: a shift by 32 would be undefined, and masked it becomes a
    // shift by 0.
    const std::uint32_t bits = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    // 24 bits fit a float exactly, and dividing by the largest such value makes both 0 and 1
    // possible results.
    return static_cast<float>(bits >> 8) / static_cast<float>((1u << 24) - 1);
}

Vector3 ParticleSystem::RandomInUnitSphere() {
    // Rejection sampling, bounded (the centre after 16 misses, which practically never happens).
    for (int i = 0; i < 16; ++i) {
        // Braces fix the order of the draws as x, y, z. A rejected point uses up three numbers, so
        // later draws depend on the misses.
        Vector3 v{NextRandom() * 2 - 1, NextRandom() * 2 - 1, NextRandom() * 2 - 1};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
    return Vector3::zero();
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Inactive children too: they are marked and start when they become active.
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* ps : all)
        f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Playing) return;
        // Resuming keeps the time, the emission debt and the generator, so a paused run continues
        // as if uninterrupted.
        if (ps.state_ == State::Paused) {
            ps.state_ = State::Playing;
            return;
        }
        ps.state_ = State::Playing;
        ps.emitting_ = true;
        ps.time_ = 0;
        ps.emissionDebt_ = 0;
        const std::uint32_t seed = ps.useAutoRandomSeed ? Random::NextUInt() : ps.randomSeed;
        // Widening before the shift keeps the seed's top bit, and the added 1 makes the value odd,
        // so even seed 0 gives a nonzero state.
        ps.rng_ = (static_cast<std::uint64_t>(seed) << 1u | 1u) * 0x9E3779B97F4A7C15ULL;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Playing) ps.state_ = State::Paused;
    });
}

// Only a paused system holds its particles still, so stopping one without clearing lets them move
// and age again.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& ps) {
        ps.state_ = State::Stopped;
        ps.emitting_ = false;
        ps.time_ = 0;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

namespace {
// Hundredths of the full density; 0 (the reset value) is full.
ProcessLocal<int> thinnedPercent;

// Truncates but never thins a burst away: at density 0.5 a burst of 3 gives 1, and at 0.1 a burst
// of 1 still gives 1.
int Thinned(int count) {
    if (count <= 0 || ParticleSystem::density() >= 1) return count;
    return std::max(1, static_cast<int>(static_cast<float>(count) * ParticleSystem::density()));
}
}  // namespace

float ParticleSystem::density() { return *thinnedPercent == 0 ? 1.0f : static_cast<float>(*thinnedPercent) / 100.0f; }
// Rounds to whole percent. The lower bound of 1 is needed because a stored 0 reads back as full
// density.
void ParticleSystem::SetDensity(float density) {
    *thinnedPercent = std::clamp(static_cast<int>(density * 100 + 0.5f), 1, 100);
}

// Applies no density itself; Simulate thins its counts before calling, so direct calls emit in
// full up to the particle limit.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit a birth is dropped, not postponed, and draws no random numbers.
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    Vector3 pos, dir = Vector3::forward();
    if (shape.enabled) {
        switch (shape.shape) {
            case ParticleShape::Point: {
                Vector3 d = RandomInUnitSphere();
                // A vector this close to zero has no usable direction, so forward stands in.
                dir = d.sqrMagnitude() > 1e-8f ? d.normalized() : Vector3::forward();
                break;
            }
            case ParticleShape::Sphere: {
                Vector3 d = RandomInUnitSphere();
                pos = d * shape.radius;
                dir = d.sqrMagnitude() > 1e-8f ? d.normalized() : Vector3::forward();
                break;
            }
            case ParticleShape::Cone: {
                const float a = NextRandom() * 2.0f * Mathf::PI;
                // The square root spreads particles evenly over the disc's area: a draw of 0.25
                // gives radius 0.5, and that inner circle holds a quarter of the area.
                const float r = std::sqrt(NextRandom());
                pos = Vector3(std::cos(a) * r, std::sin(a) * r, 0) * shape.radius;
                // Farther from the axis, more tilted: at the rim the direction is `angle` off the axis.
                const float tilt = shape.angle * Mathf::Deg2Rad * r;
                dir = {std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt)};
                break;
            }
        }
    }
    Particle p;
    // The floor keeps the lifetime positive, since normalizedAge divides by it. Reordering this
    // draw and those below would change every seeded run.
    p.startLifetime = std::max(1e-4f, main.startLifetime.Lerp(NextRandom()));
    p.remainingLifetime = p.startLifetime;
    const float speed = main.startSpeed.Lerp(NextRandom());
    p.startSize = main.startSize.Lerp(NextRandom());
    p.startColor = Color::Lerp(main.startColor.min, main.startColor.max, NextRandom());
    // World particles take the transform once, at birth, and stay behind when the object moves;
    // local ones follow it because it is applied on reading.
    if (main.simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.rotation() * dir * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (state_ == State::Paused || !(dt > 0)) return;

    // Live particles first, so that those born in this step start with their whole life.
    Vector3 gravity = Vector3::down() * (kGravity * main.gravityModifier);
    // Local velocities are turned by the transform later, so gravity is turned the opposite way
    // first and still pulls down in the world.
    if (main.simulationSpace == SimulationSpace::Local)
        gravity = Quaternion::Inverse(transform().rotation()) * gravity;
    std::erase_if(particles_, [&](Particle& p) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) return true;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest, 0.1 s of full gravity gives 0.981 down and a move of 0.0981.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        return false;
    });

    if (state_ != State::Playing) return;
    const float duration = std::max(kMinDuration, main.duration);
    float remaining = dt;
    // Cuts the step at cycle ends so that no time is lost: with duration 1, time 0.9 and a step of
    // 0.3, it covers 0.1 to the end, then 0.2 of the next cycle.
    while (emitting_ && remaining > 0) {
        const float t0 = time_;
        const float step = std::min(remaining, duration - t0);
        const float t1 = t0 + step;
        if (emission.enabled) {
            // The slice includes its start but not its end, so a burst on the border of two slices
            // fires once, and one set at the full duration does not fire.
            for (const ParticleBurst& b : emission.bursts)
                if (b.time >= t0 && b.time < t1) Emit(Thinned(b.count));
            // Carries fractions of a particle between steps: rate 10 with steps of 0.016 adds 0.16
            // each, so the seventh reaches 1.12, emits one and keeps 0.12.
            emissionDebt_ += std::max(0.0f, emission.rateOverTime) * density() * step;
            const int due = static_cast<int>(emissionDebt_);
            emissionDebt_ -= static_cast<float>(due);
            Emit(due);
        }
        time_ = t1;
        remaining -= step;
        if (time_ >= duration) {
            if (main.loop) {
                time_ = 0;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    // A finished cycle stays in Playing until its last particle dies, which keeps isPlaying true
    // while anything is visible.
    if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

Vector3 ParticleSystem::GetParticleWorldPosition(const Particle& p) const {
    return main.simulationSpace == SimulationSpace::World ? p.position
                                                          : transform().TransformPoint(p.position);
}

Color ParticleSystem::GetParticleColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    return p.startColor * colorOverLifetime.color.Evaluate(p.normalizedAge());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    ParticleSimulation::Get().systems.Add(*this);
    // Starts this system alone, leaving children to their own setting. If Play already marked it
    // while inactive, this call changes nothing.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    ParticleSimulation::Get().systems.Remove(*this);
    // An effect put away (pooled) comes back fresh.
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

}  // namespace engine
