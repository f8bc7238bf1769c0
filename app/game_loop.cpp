#include "app/game_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/autoplay_mode.h"
#include "app/data_folder_lock.h"
#include "app/game_icon.h"
#include "app/game_window.h"
#include "app/save_copy_mode.h"
#include "app/script_mode.h"
#include "app/start_checks.h"
#include "app/stop_signals.h"
#include "engine/backend/backend.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/settings.h"
#include "game/art/cairo_library.h"
#include "game/config/db/database.h"
#include "game/flow/application_start.h"
#include "game/flow/test_level.h"
#include "game/net/http_client_builder.h"
#include "game/play/game_session.h"

namespace {
using Clock = std::chrono::steady_clock;

// A run that a stop signal cut short says so and exits as a shell reports a signal; otherwise `status`.
int StoppedOr(int status) {
    if (!StopSignals::Received()) return status;
    std::fprintf(stderr, "mergefront: stopped by %s; everything done so far is saved\n",
                 StopSignals::Name(StopSignals::Received()));
    return StopSignals::ExitCode();
}
constexpr double kFrameSeconds = 1.0 / 60.0;
// Window managers scale the window's icon to their title bars and switchers; 64 pixels serve both.
constexpr int kWindowIconSize = 64;
}  // namespace

int RunGame(const CommandLine& options, const std::filesystem::path& executable) {
    if (options.dataDir) engine::Application::SetPersistentDataPath(*options.dataDir);
    engine::Resources::SetRoot(options.resources ? std::filesystem::path(*options.resources)
                                                 : engine::Resources::FindDefaultRoot(executable));
    const bool windowed = !options.headless && !options.script && !options.autoplay && !options.screenshot;
    if (const std::string problem =
            StartProblem(engine::Resources::root(), engine::Application::chosenPersistentDataPath());
        !problem.empty()) {
        std::fprintf(stderr, "mergefront: %s\n", problem.c_str());
        if (windowed) engine::ShowErrorMessage("Mergefront", problem);
        return 2;
    }
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.apiUrl) engine::Settings::SetForRun(HttpClientBuilder::BaseUrlSetting, *options.apiUrl);
    if (options.verbose) engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    // Off from the first line, not only once the game has started: the window's set-up (which renderer,
    // and why) is for --verbose too. What goes wrong still reaches errors.log and the exit's message.
    engine::Log::SetEnabled(options.verbose);
    ApplicationStart::SetKeepLogging(options.verbose);

    StopSignals::Install();
    DataFolderLock lock;
    std::string lockError;
    const auto lockMode = options.exportSave ? DataFolderLock::Mode::Shared : DataFolderLock::Mode::Exclusive;
    if (!lock.Acquire(engine::Application::persistentDataPath(), lockError, lockMode)) {
        std::fprintf(stderr, "mergefront: %s\n", lockError.c_str());
        if (windowed) engine::ShowErrorMessage("Mergefront", lockError);
        return 1;
    }

    // A headless run never starts a browser or mail program.
    if (options.headless || options.script || options.autoplay || options.exportSave || options.importSave)
        engine::Settings::SetForRun("host.open_urls", "0");
    if (options.exportSave) return RunExportMode(options);
    if (options.importSave) return RunImportMode(options);
    if (options.script) return StoppedOr(RunScriptMode(options));
    if (options.autoplay) return StoppedOr(RunAutoplayMode(options));

    // The window comes first, so that text measures with the fonts it will be drawn with.
    const bool screenshot = options.screenshot.has_value();
    std::unique_ptr<engine::Backend> backend;
    if (options.headless) {
        backend = engine::CreateNullBackend();
    } else {
        engine::BackendOptions bo = GameWindowOptions(options);
        if (options.renderer) bo.renderer = *options.renderer;
        bo.hidden = screenshot;
        bo.vsync = !screenshot;
        bo.audio = !screenshot;
        std::string error;
        if (!Art::DrawingAvailable(error)) {
            std::fprintf(stderr, "mergefront: %s\n", error.c_str());
            return 1;
        }
        if (!screenshot) bo.icon = GameIcon(kWindowIconSize);
        backend = engine::CreateSdlBackend(bo, error);
        if (!backend) {
            std::fprintf(stderr, "mergefront: %s\n", error.c_str());
            return 1;
        }
    }

    GameSession session([&](engine::Engine& engine) { backend->Attach(engine); });
    session.Start();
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
    const double maxDelta = session.engine().time().maximumDeltaTime;
    long long frame = 0;
    // --frames counts from the home screen (or from the launcher's stop, where a start ended), so that a short
    // run still covers the whole start; a screenshot's frame counts from the first.
    long long framesLeft = options.frames.value_or(0);
    bool counting = false;
    auto last = Clock::now();
    auto next = last;
    while (!engine::Application::quitRequested()) {
        if (screenshot) {
            if (frame >= screenshotFrame) break;
        } else if (options.frames) {
            counting = counting || GameSession::InMain() || Database::HasFailed();
            if (counting && framesLeft-- <= 0) break;
        }
        if (!backend->PumpEvents()) break;
        double dt = kFrameSeconds;
        if (!fixedStep) {
            const auto now = Clock::now();
            dt = std::min(std::chrono::duration<double>(now - last).count(), maxDelta);
            if (frame == 0) dt = kFrameSeconds;
            last = now;
        }
        if (screenshot && frame + 1 == screenshotFrame) backend->RequestScreenshot(*options.screenshot);
        session.engine().Step(dt);
        ++frame;
        // The launcher's "Try again" and its new game start over as a new process would.
        if (engine::Application::TakeRestartRequest()) session.Restart();
        // Without a window nobody can choose at the launcher: a start that stopped ends the run (a
        // screenshot still draws the launcher's words).
        if (options.headless && Database::HasFailed()) break;
        if (!options.headless && !screenshot) {
            // The player's frame cap lowers the pace (the battle's fixed steps stay as they are).
            const int fps = engine::Application::targetFrameRate();
            const double pace = fps > 0 ? 1.0 / fps : kFrameSeconds;
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pace));
            const auto now = Clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;  // behind: do not try to catch up with a burst of frames
        }
    }
    if (windowed) RememberWindowPlace(*backend);
    engine::PlayerPrefs::SaveIfChanged();
    if (screenshot) {
        if (backend->screenshotPending() && !engine::Application::quitRequested()) {
            std::fprintf(stderr, "mergefront: the window closed before frame %lld was drawn\n",
                         screenshotFrame);
            return 1;
        }
        if (!backend->screenshotError().empty()) {
            std::fprintf(stderr, "mergefront: %s\n", backend->screenshotError().c_str());
            return 1;
        }
    }
    // Closing the window and a stop signal are the same quit for a player; a run without a window reports
    // that it was cut short.
    return windowed ? 0 : StoppedOr(0);
}
