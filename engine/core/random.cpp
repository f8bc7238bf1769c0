/*
 * Draws random values from one shared generator, seeded from the clock until InitState gives it a
 * seed. Each draw advances the shared state, so a replay needs the same calls in the same order.
 */
#include "engine/core/random.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {
// PCG32 (O'Neill): small, fast and well distributed.
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;
    std::uint32_t Next() {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask turns a shift by 32, which is undefined and would arise when rot is 0, into a
        // shift by 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    void Seed(std::uint64_t seed) {
        state = 0;
        inc = (seed << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
};

Pcg32& Gen() {
    static Pcg32 gen = [] {
        Pcg32 g;
        g.Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return g;
    }();
    return gen;
}
}  // namespace

void Random::InitState(std::uint64_t seed) { Gen().Seed(seed); }
std::uint32_t Random::NextUInt() { return Gen().Next(); }
float Random::value() { return static_cast<float>(Gen().Next() >> 8) / static_cast<float>((1u << 24) - 1); }
float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Scales the draw to the span and keeps the high half: with a span of 10, a draw of 2147483648
    // gives 5.
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(Gen().Next()) * span) >> 32));
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 6.2831853f;
    // The square root spreads points evenly over the area; a plain radius would crowd them at the
    // centre.
    float r = std::sqrt(value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

}  // namespace engine
