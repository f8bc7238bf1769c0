// The cost of one dispatch on the application bus, per listener, and what it allocates; beside it the same
// calls through a plain vector of function pointers (the lower bound: no lookup of the type, no ordering,
// no safety while listeners change).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/alloc_counter.h"
#include "game/core/events/event_dispatcher.h"

namespace {

using namespace Core::Events;

struct Sink {
    float total = 0;
    void OnCoins(AppEvent& e) { total += e.GetValue<float>(); }
};

void BM_DispatchEvent(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    EventDispatcher bus;
    std::vector<Sink> sinks(static_cast<std::size_t>(listeners));
    for (Sink& s : sinks) bus.AddEventListener(AppEventType::UPDATE_CURRENCY, {&s, &Sink::OnCoins});
    AppEvent evt = AppEvent::Create<float>(AppEventType::UPDATE_CURRENCY, 1.0f);

    bus.DispatchEvent(&evt);  // warm
    const std::uint64_t before = mf::bench::AllocationCount();
    for (auto _ : state) {
        bus.DispatchEvent(&evt);
        benchmark::ClobberMemory();
    }
    const std::uint64_t allocations = mf::bench::AllocationCount() - before;
    state.SetItemsProcessed(state.iterations() * listeners);  // items/s: listeners called per second
    state.counters["allocs_per_dispatch"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["ns_per_listener"] = benchmark::Counter(static_cast<double>(state.iterations() * listeners),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(sinks.front().total);
}
BENCHMARK(BM_DispatchEvent)->Arg(1)->Arg(10)->Arg(100);

// The lower bound: each listener an object and a function that calls the same method on it.
void BM_DispatchFloor(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    struct Call {
        Sink* sink;
        void (*function)(Sink*, AppEvent&);
    };
    std::vector<Sink> sinks(static_cast<std::size_t>(listeners));
    std::vector<Call> calls;
    for (Sink& s : sinks) calls.push_back({&s, [](Sink* sink, AppEvent& e) { sink->OnCoins(e); }});
    benchmark::DoNotOptimize(calls.data());
    AppEvent evt = AppEvent::Create<float>(AppEventType::UPDATE_CURRENCY, 1.0f);
    for (auto _ : state) {
        for (const Call& c : calls) c.function(c.sink, evt);
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_listener"] = benchmark::Counter(static_cast<double>(state.iterations() * listeners),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(sinks.front().total);
}
BENCHMARK(BM_DispatchFloor)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
