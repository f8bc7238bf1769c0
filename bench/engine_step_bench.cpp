// One engine frame with 1,000 active components that do a little work in Update.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace {

// Reads its position and writes it back each frame, so the measured step includes a transform
// change per component besides the Update call.
class Drifter : public engine::Component {
protected:
    void Update() override {
        engine::Vector3 p = transform().localPosition();
        p.x += engine::Time::deltaTime();
        transform().SetLocalPosition(p);
    }
};

void BM_EngineStep(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine::GameObject* root = engine::GameObject::Create("root");
    for (int i = 0; i < count; ++i) engine::GameObject::Create("unit", &root->transform())->AddComponent<Drifter>();
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60.0);  // every Start has run

    // Taken after the objects are built and the first frames have run, so their allocations stay
    // out of allocs_per_frame.
    const std::uint64_t before = mf::bench::AllocationCount();
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["allocs_per_frame"] =
        static_cast<double>(mf::bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // An inverted rate is time divided by the count: with 1000 components, a frame of 50
    // microseconds shows as 50 ns. The counter is in seconds, and the report adds the prefix.
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineStep)->Arg(1000);

}  // namespace
