#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// A value drawn uniformly between two constants for each particle (equal constants: a constant).
struct MinMaxFloat {
    float min = 0, max = 0;
    constexpr MinMaxFloat(float constant = 0)
        : min(constant), max(constant) {}  // NOLINT: a constant is the common case
    constexpr MinMaxFloat(float a, float b) : min(a), max(b) {}
    constexpr float Lerp(float r) const { return min + (max - min) * r; }
};

struct MinMaxColor {
    Color min = Color::white(), max = Color::white();
    constexpr MinMaxColor(Color constant = Color::white()) : min(constant), max(constant) {}  // NOLINT
    constexpr MinMaxColor(Color a, Color b) : min(a), max(b) {}
};

// `count` particles at once when the playback time reaches `time` (seconds into each cycle, 0 ≤ time <
// duration).
struct ParticleBurst {
    float time = 0;
    int count = 1;
};

enum class ParticleShape { Point, Sphere, Cone };
enum class SimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    Color startColor = Color::white();

    // 0 when born, 1 when it dies.
    float normalizedAge() const {
        return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

// A simple particle system: emission by rate and bursts over a cycle of `main.duration` seconds (looping or
// once), particles with a lifetime, speed, size and colour drawn at birth, gravity, and a colour over their
// lifetime. The engine simulates every playing system once per frame at the Animation phase, with scaled
// time (or unscaled, `main.useUnscaledTime`).
//
// Randomness: each fresh Play seeds the system's own generator, with one number drawn from engine::Random
// (`useAutoRandomSeed`) or with `randomSeed`. A seeded run replays exactly, and however many particles an
// effect makes, it takes one number from the game's random sequence per Play.
class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5;  // at least 0.05
        bool loop = true;
        MinMaxFloat startLifetime = 5;
        MinMaxFloat startSpeed = 5;
        MinMaxFloat startSize = 1;
        MinMaxColor startColor;
        // Multiplies the world's gravity (9.81 downwards along world y).
        float gravityModifier = 0;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
        // Plays whenever the object becomes active.
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        float simulationSpeed = 1;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<ParticleBurst> bursts;
    };
    // Where particles start and which way they fly, in the system's local space: from the origin outwards
    // (Point, Sphere: anywhere inside `radius`), or from a disc of `radius` across the local z axis within
    // `angle` degrees of it (Cone).
    struct ShapeModule {
        bool enabled = true;
        ParticleShape shape = ParticleShape::Cone;
        float angle = 25;
        float radius = 1;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    std::uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;

    RendererKind kind() const override { return RendererKind::Particles; }
    // The particle texture; none draws the backend's soft dot.
    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }

    // Starts a new cycle from time 0 (a paused system resumes instead; a playing one goes on).
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless cleared.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Every system's bursts and rates times this (0 to 1), for players who want less on the screen; a burst
    // keeps at least one particle. 1 at start.
    static float density();
    static void SetDensity(float density);
    // Advances the system by `seconds` of its own time: what the engine does every frame.
    void Simulate(float seconds);

    // From Play until Stop; a system that does not loop stops by itself once its cycle is over and its last
    // particle has died.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Not playing and no particle left.
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    // Emitting or with live particles.
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    Vector3 GetParticleWorldPosition(const Particle& p) const;
    Color GetParticleColor(const Particle& p) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEach(bool withChildren, F f);
    void EmitOne();
    float NextRandom();
    Vector3 RandomInUnitSphere();

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float emissionDebt_ = 0;
    std::uint64_t rng_ = 0x853c49e6748fea9bULL;
    std::vector<Particle> particles_;
    Ref<Sprite> sprite_;
    friend class ParticleSimulation;
    int simulationSlot_ = -1;  // place in the engine's list of systems to simulate
};

}  // namespace engine
