#include "app/script_mode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/game_window.h"
#include "app/stop_signals.h"
#include "engine/backend/backend.h"
#include "engine/backend/game_pads.h"
#include "engine/backend/key_names.h"
#include "engine/core/file_reader.h"
#include "engine/render/screen.h"
#include "game/art/cairo_library.h"
#include "game/config/db/database.h"
#include "game/play/game_session.h"
#include "game/play/script.h"
#include "game/play/script_runner.h"

namespace {
bool WantsScreenshots(const std::vector<ScriptCommand>& commands) {
    return std::any_of(commands.begin(), commands.end(),
                       [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::Screenshot; });
}
}  // namespace

int RunScriptMode(const CommandLine& options) {
    const engine::FileRead read = engine::FileReader::Read(*options.script, engine::FileLimit::SaveCopy);
    if (!read) {
        std::fprintf(stderr, "mergefront: cannot read the script '%s': %s\n", options.script->c_str(),
                     read.Problem().c_str());
        return 2;
    }
    std::istringstream in(*read.bytes);
    const ScriptParse script = ParseScript(in, [](std::string_view name) { return engine::IsKeyName(name); },
                                           [](std::string_view name) { return engine::IsPadButtonName(name); });
    if (!script.error.empty()) {
        std::fprintf(stderr, "mergefront: %s: %s\n", options.script->c_str(), script.error.c_str());
        return 2;
    }

    // Pictures need the renderer: a hidden window (offscreen when there is no display) that draws only the
    // frames a screenshot asks for. Otherwise nothing is drawn at all.
    const auto [width, height] =
        PlayableWindowSize(options.windowWidth.value_or(1080), options.windowHeight.value_or(1920));
    // The script's pixels are the screen's: in a window wider than the game, its column.
    const engine::PixelRect screen = engine::FitScreenArea(width, height, GameShape(), NarrowestGameShape());
    const bool screenshots = WantsScreenshots(script.commands);
    std::unique_ptr<engine::Backend> backend;
    if (screenshots) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::BackendOptions bo;
        bo.width = width;
        bo.height = height;
        bo.widestAspect = GameShape();
        bo.tallestAspect = NarrowestGameShape();
        bo.renderer = options.renderer.value_or("software");
        bo.hidden = true;
        bo.vsync = false;
        bo.audio = false;
        bo.drawOnlyScreenshots = true;
        std::string error;
        if (!Art::DrawingAvailable(error)) {
            std::fprintf(stderr, "mergefront: the script saves screenshots, but %s\n", error.c_str());
            return 1;
        }
        backend = engine::CreateSdlBackend(bo, error);
        if (!backend) {
            std::fprintf(stderr, "mergefront: the script saves screenshots, but %s\n", error.c_str());
            return 1;
        }
    } else {
        backend = engine::CreateNullBackend();
    }

    GameSession session([&](engine::Engine& engine) {
        backend->Attach(engine);
        // Without pictures there is no window, but the script's pixels still mean the same screen.
        if (!screenshots) engine::Screen::SetResolution(screen.width, screen.height);
    });
    ScriptRunner runner(session, std::cout, [&](const std::filesystem::path& file) {
        backend->RequestScreenshot(file);
        backend->PumpEvents();
        session.engine().Step(ScriptRunner::FrameSeconds);
        return backend->screenshotPending() ? std::string("the frame was not drawn") : backend->screenshotError();
    }, [](const std::string& name, bool down) { engine::FeedNamedKey(name, down); },
       [](const std::string& name, bool down, std::string& error) {
           return engine::FeedVirtualPadButton(name, down, error);
       });
    if (!runner.Run(script.commands)) {
        // A start that stopped is told, with what to do, once the run is over; a stop signal by StoppedOr.
        if (!Database::HasFailed() && !StopSignals::Received())
            std::fprintf(stderr, "mergefront: %s: %s\n", options.script->c_str(), runner.error().c_str());
        return 1;
    }
    return 0;
}
