// Frame time of the real game during a battle, drawn offscreen: the accelerated renderer at 1080 × 1920 and
// the software renderer at 540 × 960. The game boots as the application boots it (`GameSession`: desktop
// host, content, launcher, the scene "Main" once the data is in) on a fresh data folder; the board is filled
// with level-3 stacks (four figures each, melee, archers and bombers), the player is moved to the last level
// (the most enemies, on the largest map) and the battle is started as the play button starts it. A frame is
// everything the window does per frame: events, the engine step with drawing, presenting, and the renderer
// finishing the picture.
//
// An accelerated renderer draws after the frame has been handed to it, while the game goes on with the
// next one; a window keeps a few frames in flight that way. The benchmark measures frames in groups of
// `inFlight`, waits for the renderer at the end of each group, and reports the median of group time /
// group size. With one frame in flight every frame waits for its own picture (the slowest way to run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "engine/backend/backend.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/battle/bullet_base.h"
#include "game/board/battlefield.h"
#include "game/config/progression/level_manager.h"
#include "game/flow/game_controller.h"
#include "game/play/game_session.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/flow_navigation.h"

namespace {

using Clock = std::chrono::steady_clock;

// The last level: 76 enemies on three roads of map 3, whose board has 16 cells.
constexpr int kLevel = LevelManager::MaxLevel;
constexpr int kCells = 16;
// One family's first tier each (Swordsman, Archer, BombMan): stacks that hold the roads for a while
// without clearing them at once, so that the field stays busy.
constexpr int kKinds[] = {1, 21, 31};
// Frames are measured while at least this many enemies are alive; below it the level is played again.
constexpr int kMinEnemies = 8;

GameController* Controller() {
    return engine::SceneManager::FindObjectOfType<GameController>();
}

int LiveEnemies() {
    const GameController* c = Controller();
    return c && c->battlefield ? static_cast<int>(c->battlefield->Enemies().size()) : 0;
}

int BulletsInFlight() {
    return static_cast<int>(engine::SceneManager::FindObjectsOfType<Bullets::BulletBase>().size());
}

// Steps `frame` until `done` holds or `maxFrames` have passed; whether it held.
bool RunUntil(const std::function<void()>& frame, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

// From the home screen (or a finished level): the battle started and played until the roads are busy.
bool StartBattle(const std::function<void()>& frame, std::string& error) {
    Dialogs::Dialog::CloseAllDialogs(false);
    FlowNavigation::RequestHome();
    frame();
    FlowNavigation::RequestGame();
    if (!RunUntil(
            frame, [] { return Controller() && Controller()->gameState == GameState::Play; }, 600)) {
        error = "the battle never started";
        return false;
    }
    if (!RunUntil(
            frame, [] { return LiveEnemies() >= 2 * kMinEnemies; }, 60 * 60)) {
        error = "the roads never filled (" + std::to_string(LiveEnemies()) + " enemies alive)";
        return false;
    }
    // What the home screen offered on the way (the rating request from level 16 on) stays open over the
    // battle; a player closes it, and the frame measured is the battle's own.
    Dialogs::Dialog::CloseAllDialogs(false);
    frame();
    return true;
}

// What one run measured.
struct Measured {
    std::vector<double> ms;
    long enemies = 0, bullets = 0, samples = 0, replays = 0;
    int figures = 0;
    int drawCalls = 0, keptSprites = 0;
};

// Boots the game on `backend`, fills the board, starts the battle and measures groups of `inFlight`
// frames, one group per benchmark iteration; an error, or "".
std::string MeasureBattle(benchmark::State& state, engine::Backend& backend, int inFlight, Measured& out) {
    GameSession session([&](engine::Engine& engine) { backend.Attach(engine); });
    session.Start();
    const std::function<void()> frame = [&] {
        backend.PumpEvents();
        session.engine().Step(1.0 / 60.0);
    };
    const bool inMain = RunUntil(frame, GameSession::InMain, 600);
    if (!inMain) return "the main scene never started";

    // The board as the player left it: the store is read when the level's map is built, which the move
    // to the last level (on another map) does on the way home.
    UserDataStore& player = *UserDataStore::Instance();
    SoldierStore& store = player.SoldierStore();
    store.RemoveAllFightSoldiers();
    for (int cell = 0; cell < kCells; ++cell)
        store.UpdateFightSoldier(cell, store.AddSoldier(kKinds[cell % 3], 3)->Id);
    player.MoveLevelTo(kLevel);
    player.MoveChapterTo(LevelManager::GetChapterByLevel(kLevel));
    std::string error;
    if (!StartBattle(frame, error)) return error;
    out.figures = static_cast<int>(Controller()->battlefield->attackSoldiers.size());
    if (out.figures != 4 * kCells) return "the board has " + std::to_string(out.figures) + " figures";

    frame();  // every texture uploaded, text rendered, still parts kept
    backend.Finish();
    for (auto _ : state) {
        if (Controller()->gameState != GameState::Play || LiveEnemies() < kMinEnemies) {
            state.PauseTiming();
            ++out.replays;
            const bool started = StartBattle(frame, error);
            backend.Finish();
            state.ResumeTiming();
            if (!started) return error;
        }
        const auto start = Clock::now();
        for (int i = 0; i < inFlight; ++i)
            frame();
        backend.Finish();
        out.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() / inFlight);
        if (out.ms.size() % 8 == 0) {
            state.PauseTiming();
            out.enemies += LiveEnemies();
            out.bullets += BulletsInFlight();
            ++out.samples;
            state.ResumeTiming();
        }
    }
    out.drawCalls = backend.stats().drawCalls;
    out.keptSprites = backend.stats().keptSprites;
    return "";
}

void BM_BattleFrameRendered(benchmark::State& state, const char* renderer, int width, int height) {
    const int inFlight = static_cast<int>(state.range(0));
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    mf::bench::UseShippedResources();
    mf::bench::Folder data;
    engine::Application::SetPersistentDataPath(data.path());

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
    Measured m;
    // The session forgets everything process-wide when it ends: the next benchmark starts as a new process.
    error = MeasureBattle(state, *backend, inFlight, m);
    backend.reset();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::sort(m.ms.begin(), m.ms.end());
    if (!m.ms.empty()) {
        state.counters["median_ms"] = m.ms[m.ms.size() / 2];
        state.counters["p95_ms"] = m.ms[std::min(m.ms.size() - 1, m.ms.size() * 95 / 100)];
    }
    if (m.samples) {
        state.counters["live_enemies"] = static_cast<double>(m.enemies) / m.samples;
        state.counters["bullets_in_flight"] = static_cast<double>(m.bullets) / m.samples;
    }
    state.counters["draw_calls"] = m.drawCalls;
    state.counters["kept_sprites"] = m.keptSprites;
    state.counters["board_figures"] = m.figures;
    state.counters["replays"] = static_cast<double>(m.replays);
    state.counters["frames_in_flight"] = inFlight;
    state.SetLabel(renderer);
}

BENCHMARK_CAPTURE(BM_BattleFrameRendered, accelerated_1080x1920, "opengl", 1080, 1920)
    ->Arg(3)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);
BENCHMARK_CAPTURE(BM_BattleFrameRendered, software_540x960, "software", 540, 960)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
