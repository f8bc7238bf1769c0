#include "app/game_loop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/settings.h"
#include "game/desktop/desktop_host.h"
#include "game/flow/application_start.h"
#include "game/flow/game_content.h"
#include "game/flow/scenes.h"

namespace {
std::atomic<bool> stopRequested{false};

void RequestStop(int) { stopRequested = true; }

constexpr double kFrameSeconds = 1.0 / 60.0;
}  // namespace

int RunGame(const CommandLine& options, const std::filesystem::path& executable) {
    if (options.dataDir) engine::Application::SetPersistentDataPath(*options.dataDir);
    engine::Resources::SetRoot(options.resources ? std::filesystem::path(*options.resources)
                                                 : engine::Resources::FindDefaultRoot(executable));
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.verbose) engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    ApplicationStart::SetKeepLogging(options.verbose);

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    // A headless run never starts a browser or mail program.
    if (options.headless) engine::Settings::Set("host.open_urls", "0");
    DesktopHost::Register();
    RegisterGameContent();
    engine::Engine engine;
    engine.Boot(Scenes::Launcher);

    // There is no window yet: the game loop runs without one, paced to real time unless it is headless.
    const bool paced = !options.headless;
    if (!options.headless && !options.frames)
        std::fputs("mergefront: no game window yet; running the headless game loop (Ctrl-C to stop)\n", stderr);

    long long frame = 0;
    auto next = std::chrono::steady_clock::now();
    while (!stopRequested && (!options.frames || frame < *options.frames)) {
        engine.Step(kFrameSeconds);
        ++frame;
        if (paced) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrameSeconds));
            std::this_thread::sleep_until(next);
        }
    }
    engine::PlayerPrefs::SaveIfChanged();
    return 0;
}
