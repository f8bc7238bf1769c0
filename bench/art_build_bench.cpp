// What the art kit costs at start-up: registering and laying out every atlas (all a headless run pays, since
// pixels are drawn only when the backend first draws a texture), drawing each atlas, and computing the
// sounds.
#include <benchmark/benchmark.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/process_state.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "game/art/art.h"

namespace {

// The game's own tables, found as the game finds them ($MF_RESOURCES or resources/ above the binary).
const bool kResources = [] {
    engine::Resources::SetRoot(engine::Resources::FindDefaultRoot("/proc/self/exe"));
    return true;
}();

void BM_ArtRegisterAndLayOut(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::ProcessState::ResetAll();
        state.ResumeTiming();
        Art::BuildAll();
        for (const std::string& name : Art::AtlasNames())
            benchmark::DoNotOptimize(engine::Resources::LoadAsset(Art::AtlasPath(name)));
    }
}
BENCHMARK(BM_ArtRegisterAndLayOut)->Unit(benchmark::kMillisecond);

void BM_ArtDrawAtlas(benchmark::State& state) {
    const std::string name = Art::AtlasNames()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(name);
    for (auto _ : state) {
        state.PauseTiming();
        engine::ProcessState::ResetAll();
        Art::BuildAll();
        engine::Resources::LoadAsset(Art::AtlasPath(name));
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::Texture2D::Find(name));
    }
}
BENCHMARK(BM_ArtDrawAtlas)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_ArtComputeSounds(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::ProcessState::ResetAll();
        Art::BuildAll();
        state.ResumeTiming();
        for (const std::string& name : Art::SoundNames())
            benchmark::DoNotOptimize(engine::Resources::LoadAsset(Art::AudioPath(name)));
    }
}
BENCHMARK(BM_ArtComputeSounds)->Unit(benchmark::kMillisecond);

void BM_ArtDrawAll(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::ProcessState::ResetAll();
        state.ResumeTiming();
        Art::BuildAll();
        Art::DrawAll();
    }
}
BENCHMARK(BM_ArtDrawAll)->Unit(benchmark::kMillisecond);

}  // namespace
