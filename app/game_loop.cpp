#include "app/game_loop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/autoplay_mode.h"
#include "app/script_mode.h"
#include "app/start_checks.h"
#include "engine/backend/backend.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/settings.h"
#include "game/flow/application_start.h"
#include "game/flow/test_level.h"
#include "game/play/game_session.h"

namespace {
std::atomic<bool> stopRequested{false};

void RequestStop(int) {
    stopRequested = true;
}

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
}  // namespace

int RunGame(const CommandLine& options, const std::filesystem::path& executable) {
    if (options.dataDir) engine::Application::SetPersistentDataPath(*options.dataDir);
    engine::Resources::SetRoot(options.resources ? std::filesystem::path(*options.resources)
                                                 : engine::Resources::FindDefaultRoot(executable));
    if (const std::string problem =
            StartProblem(engine::Resources::root(), engine::Application::chosenPersistentDataPath());
        !problem.empty()) {
        std::fprintf(stderr, "mergefront: %s\n", problem.c_str());
        return 2;
    }
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.verbose) engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    ApplicationStart::SetKeepLogging(options.verbose);

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    // A headless run never starts a browser or mail program.
    if (options.headless || options.script || options.autoplay) engine::Settings::Set("host.open_urls", "0");
    if (options.script) return RunScriptMode(options);
    if (options.autoplay) return RunAutoplayMode(options);

    // The window comes first, so that text measures with the fonts it will be drawn with.
    const bool screenshot = options.screenshot.has_value();
    std::unique_ptr<engine::Backend> backend;
    if (options.headless) {
        backend = engine::CreateNullBackend();
    } else {
        engine::BackendOptions bo;
        if (options.windowWidth) bo.width = *options.windowWidth;
        if (options.windowHeight) bo.height = *options.windowHeight;
        if (options.renderer) bo.renderer = *options.renderer;
        bo.hidden = screenshot;
        bo.vsync = !screenshot;
        bo.audio = !screenshot;
        std::string error;
        backend = engine::CreateSdlBackend(bo, error);
        if (!backend) {
            std::fprintf(stderr, "mergefront: %s\n", error.c_str());
            return 1;
        }
    }

    GameSession session([&](engine::Engine& engine) { backend->Attach(engine); });
    session.Start();
    engine::Engine& engine = session.engine();
    if (options.testLevel) {
        if (!session.RunToMain()) {
            std::fprintf(stderr, "mergefront: --test-level: the game did not reach the home screen\n");
            return 1;
        }
        TestLevel::Find()->OnTestLevel();
    }

    // Headless runs and screenshots step fixed frames (a screenshot then shows the same moment every time);
    // the window steps by the measured time, clamped by the engine, and paces itself to 60 frames a second.
    const bool fixedStep = options.headless || screenshot;
    const long long screenshotFrame = screenshot ? std::max(1LL, options.frames.value_or(1)) : 0;
    const double maxDelta = engine.time().maximumDeltaTime;
    long long frame = 0;
    auto last = Clock::now();
    auto next = last;
    while (!stopRequested) {
        if (screenshot ? frame >= screenshotFrame : (options.frames && frame >= *options.frames)) break;
        if (!backend->PumpEvents()) break;
        double dt = kFrameSeconds;
        if (!fixedStep) {
            const auto now = Clock::now();
            dt = std::min(std::chrono::duration<double>(now - last).count(), maxDelta);
            if (frame == 0) dt = kFrameSeconds;
            last = now;
        }
        if (screenshot && frame + 1 == screenshotFrame) backend->RequestScreenshot(*options.screenshot);
        engine.Step(dt);
        ++frame;
        if (!options.headless && !screenshot) {
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
            const auto now = Clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;  // behind: do not try to catch up with a burst of frames
        }
    }
    engine::PlayerPrefs::SaveIfChanged();
    if (screenshot) {
        if (backend->screenshotPending() && !stopRequested) {
            std::fprintf(stderr, "mergefront: the window closed before frame %lld was drawn\n",
                         screenshotFrame);
            return 1;
        }
        if (!backend->screenshotError().empty()) {
            std::fprintf(stderr, "mergefront: %s\n", backend->screenshotError().c_str());
            return 1;
        }
    }
    return 0;
}
