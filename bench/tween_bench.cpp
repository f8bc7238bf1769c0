// The tween update with 1,000 concurrent tweens: time per frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace {

namespace Tweens = engine::Tweens;

// Puts every target directly under one root, so the hierarchy stays two levels deep whatever the
// count.
std::vector<engine::Transform*> MakeTargets(int count) {
    std::vector<engine::Transform*> targets;
    engine::GameObject* root = engine::GameObject::Create("root");
    for (int i = 0; i < count; ++i)
        targets.push_back(&engine::GameObject::Create("t", &root->transform())->transform());
    return targets;
}

// Call it after the timed loop, with allocsBefore read just ahead of that loop, so that setup and
// warm-up allocations stay out of the average.
void Report(benchmark::State& state, std::uint64_t allocsBefore, int tweens) {
    state.counters["allocs_per_frame"] = static_cast<double>(mf::bench::AllocationCount() - allocsBefore) /
                                         static_cast<double>(state.iterations());
    // The inverted rate is time divided by tween updates, in seconds: a frame of 100 microseconds
    // with 1,000 tweens gives 100 ns.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * tweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Long-running tweens: endless yoyo moves, one per object.
void BM_TweensAdvance(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Transform*> targets = MakeTargets(count);
    // Durations run from 1.000 to 1.999 s for 1,000 tweens, which spreads the turning points over
    // many frames instead of piling them into one.
    for (int i = 0; i < count; ++i)
        Tweens::DOLocalMove(*targets[i], {1, 2, 3}, 1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    // These steps let work done only in the first frames happen before counting and timing begin.
    for (int i = 0; i < 3; ++i)
        engine.Step(1.0 / 60.0);

    const std::uint64_t before = mf::bench::AllocationCount();
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    Report(state, before, count);
}
BENCHMARK(BM_TweensAdvance)->Arg(1000);

// Churn: short tweens that kill themselves, each replaced by a new one from its OnComplete, so about
// `count` are alive at any time and dozens are made and recycled every frame.
void BM_TweensChurn(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Transform*> targets = MakeTargets(count);
    struct Spawner {
        engine::Transform* target;
        int n = 0;
        // The count n varies the successive tweens: the eighth scales to 1.3 in 0.21 s. The
        // callback keeps `this`, so a Spawner must not move once Go has run.
        void Go() {
            ++n;
            Tweens::DOScale(*target, 1.0f + 0.1f * static_cast<float>(n % 5),
                            0.2f + 0.01f * static_cast<float>(n % 7))
                .OnComplete([this] { Go(); });
        }
    };
    std::vector<Spawner> spawners;
    spawners.reserve(count);
    for (int i = 0; i < count; ++i)
        spawners.push_back({targets[i]});
    // Starts only after the vector is full, when no further push_back can move the spawners that
    // the callbacks point to.
    for (Spawner& s : spawners)
        s.Go();
    // Two seconds of game time cover several generations of tweens, as each lasts 0.20 to 0.26 s.
    for (int i = 0; i < 120; ++i)
        engine.Step(1.0 / 60.0);  // the pool has grown to its working size

    const std::uint64_t before = mf::bench::AllocationCount();
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    Report(state, before, count);
}
BENCHMARK(BM_TweensChurn)->Arg(1000);

// Sequences: 250 looping four-step scale pulses (1,000 nested tweens).
void BM_TweenSequences(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Transform*> targets = MakeTargets(count);
    // One loop lasts 0.98 s, 0.48 s of scaling and a 0.5 s pause, and ends at scale 1, where the
    // next pulse begins.
    for (engine::Transform* t : targets) {
        Tweens::NewSequence()
            .Append(Tweens::DOScale(*t, 1.1f, 0.1f))
            .Append(Tweens::DOScale(*t, 0.925f, 0.1f))
            .Append(Tweens::DOScale(*t, 1.05f, 0.14f))
            .Append(Tweens::DOScale(*t, 1.0f, 0.14f))
            .AppendInterval(0.5f)
            .SetLoops(-1)
            .SetUpdate(true);
    }
    for (int i = 0; i < 3; ++i)
        engine.Step(1.0 / 60.0);

    const std::uint64_t before = mf::bench::AllocationCount();
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    // Four scale tweens per sequence are counted and the pause is not, so 250 sequences report as
    // 1,000 tweens.
    Report(state, before, count * 4);
}
BENCHMARK(BM_TweenSequences)->Arg(250);

}  // namespace
