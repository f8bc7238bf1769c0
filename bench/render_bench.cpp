// Frame time of the battlefield preview (full board, 60 enemies, its interface) drawn offscreen: the
// accelerated renderer at 1080 × 1920 and the software renderer at 540 × 960. A frame is everything the
// window does per frame: events, the engine step with drawing, presenting, and the renderer finishing the
// picture.
//
// An accelerated renderer draws after the frame has been handed to it, while the game goes on with the
// next one; a window keeps a few frames in flight that way. The benchmark measures frames in groups of
// `inFlight`, waits for the renderer at the end of each group, and reports the median of group time /
// group size. With one frame in flight every frame waits for its own picture (the slowest way to run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/core/engine.h"
#include "engine/core/process_state.h"
#include "game/flow/game_content.h"
#include "game/flow/standup_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_StandUpFrame(benchmark::State& state, const char* renderer, int width, int height) {
    const int inFlight = static_cast<int>(state.range(0));
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::BackendOptions o;
    o.width = width;
    o.height = height;
    o.renderer = renderer;
    o.hidden = true;
    o.vsync = false;
    o.audio = false;
    std::string error;
    auto backend = engine::CreateSdlBackend(o, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> ms;
    {
        RegisterGameContent();
        engine::Engine engine;
        backend->Attach(engine);
        StandUpOptions scene;
        scene.enemies = 60;
        scene.fullBoard = true;
        StandUpScene::Create(scene);
        auto frame = [&] {
            backend->PumpEvents();
            engine.Step(1.0 / 60.0);
        };
        for (int i = 0; i < 20; ++i)
            frame();  // art drawn and uploaded, text rendered, still parts kept
        backend->Finish();
        for (auto _ : state) {
            const auto start = Clock::now();
            for (int i = 0; i < inFlight; ++i)
                frame();
            backend->Finish();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() / inFlight);
        }
        state.counters["draw_calls"] = backend->stats().drawCalls;
        state.counters["kept_sprites"] = backend->stats().keptSprites;
    }
    engine::ProcessState::ResetAll();
    backend.reset();
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    }
    state.counters["frames_in_flight"] = inFlight;
    state.SetLabel(renderer);
}

BENCHMARK_CAPTURE(BM_StandUpFrame, accelerated_1080x1920, "opengl", 1080, 1920)
    ->Arg(3)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);
BENCHMARK_CAPTURE(BM_StandUpFrame, software_540x960, "software", 540, 960)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
