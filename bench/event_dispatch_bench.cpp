// The cost of one dispatch on the application bus, per listener, and what it allocates, measured side by
// side with its lower bound: the same calls through a plain vector of function pointers (no lookup of the
// type, no ordering, no safety while listeners change). Both run in the same iterations, in alternating
// batches, so that what the machine does meanwhile (other builds, the clock) falls on both alike and their
// ratio (`to_floor`) holds still while the figures themselves move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "game/core/events/event_dispatcher.h"

namespace {

using namespace Core::Events;

// The listener of both: the same body, reached through one call that cannot be inlined in both.
struct Sink {
    float total = 0;
    void OnCoins(AppEvent& e) { total += e.GetValue<float>(); }
};

// The floor: each listener an object and a function that does what the bus's listener does.
struct PlainCall {
    Sink* sink;
    void (*function)(Sink*, AppEvent&);
};

// Behind a call of its own, as the bus's dispatch is (it lives in another file): the floor's loop is not
// merged into the benchmark's loop, which the bus's cannot be either.
[[gnu::noinline]] void DispatchPlain(const std::vector<PlainCall>& calls, AppEvent& evt) {
    for (const PlainCall& c : calls) c.function(c.sink, evt);
}

struct Listeners {
    explicit Listeners(int count) : sinks(static_cast<std::size_t>(count)) {
        for (Sink& s : sinks) {
            bus.AddEventListener(AppEventType::UPDATE_CURRENCY, {&s, &Sink::OnCoins});
            plain.push_back({&s, [](Sink* sink, AppEvent& e) { sink->OnCoins(e); }});
        }
        benchmark::DoNotOptimize(plain.data());
    }
    void DispatchBus() { bus.DispatchEvent(&evt); }
    void DispatchFloor() { DispatchPlain(plain, evt); }

    std::vector<Sink> sinks;
    EventDispatcher bus;
    std::vector<PlainCall> plain;
    AppEvent evt = AppEvent::Create<float>(AppEventType::UPDATE_CURRENCY, 1.0f);
};

// About 20 µs of work a batch at any size: long beside the clock's own cost, short beside the machine's
// changes of pace.
int DispatchesPerBatch(int listeners) { return listeners >= 100 ? 100 : 10000 / listeners; }

template <class Dispatch>
double BatchNanoseconds(int dispatches, Dispatch&& dispatch) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < dispatches; ++i) {
        dispatch();
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// One iteration is a batch of bus dispatches and a batch of floor dispatches, the first of the two taking
// turns. `ns_per_listener` is the bus's, `floor_ns_per_listener` the floor's, `to_floor` their ratio.
void BM_DispatchEvent(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    const int batch = DispatchesPerBatch(listeners);
    Listeners l(listeners);
    l.DispatchBus();  // warm
    l.DispatchFloor();
    double busNs = 0, floorNs = 0;
    std::uint64_t allocations = 0;
    bool busFirst = true;
    for (auto _ : state) {
        if (!busFirst) floorNs += BatchNanoseconds(batch, [&] { l.DispatchFloor(); });
        const std::uint64_t before = mf::bench::AllocationCount();
        busNs += BatchNanoseconds(batch, [&] { l.DispatchBus(); });
        allocations += mf::bench::AllocationCount() - before;
        if (busFirst) floorNs += BatchNanoseconds(batch, [&] { l.DispatchFloor(); });
        busFirst = !busFirst;
    }
    const double calls = static_cast<double>(state.iterations()) * batch * listeners;
    state.counters["ns_per_listener"] = busNs / calls;
    state.counters["floor_ns_per_listener"] = floorNs / calls;
    state.counters["to_floor"] = floorNs > 0 ? busNs / floorNs : 0;
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * batch);
    benchmark::DoNotOptimize(l.sinks.front().total);
}
BENCHMARK(BM_DispatchEvent)->Arg(1)->Arg(10)->Arg(100);

// The floor alone, for a profile of its own.
void BM_DispatchFloor(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    Listeners l(listeners);
    for (auto _ : state) {
        l.DispatchFloor();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_listener"] = benchmark::Counter(static_cast<double>(state.iterations() * listeners),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(l.sinks.front().total);
}
BENCHMARK(BM_DispatchFloor)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
