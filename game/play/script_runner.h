#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "game/play/game_session.h"
#include "game/play/player_hands.h"
#include "game/play/script.h"

// Runs a parsed play script on a game session at fixed 1/60-second frames: pointer gestures and keys
// through the real input path, clicks on interface elements by name, the desktop host's clock,
// screenshots, restarts and state dumps (one JSON line each on `out`).
class ScriptRunner {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    // Saves the next frame drawn to `file`; returns an error text, empty on success. Without it
    // screenshots fail with a clear error.
    using Screenshot = std::function<std::string(const std::filesystem::path& file)>;

    // Presses (true) or releases a key by name through the platform's input path. Without it key lines
    // fail with a clear error.
    using KeyFeed = std::function<void(const std::string& name, bool down)>;

    // Presses (true) or releases a controller button by name through the platform's controller path; false
    // with an error text when it cannot. Without it pad lines fail with a clear error.
    using PadFeed = std::function<bool(const std::string& name, bool down, std::string& error)>;

    ScriptRunner(GameSession& session, std::ostream& out, Screenshot screenshot = {}, KeyFeed keys = {},
                 PadFeed pads = {});

    // Starts the game and brings it to the home screen before the first command that is not a clock line,
    // then runs every command; false with `error()` ("line N: ...") at the first one that cannot be carried
    // out.
    bool Run(const std::vector<ScriptCommand>& commands);
    const std::string& error() const { return error_; }

private:
    bool Execute(const ScriptCommand& c);
    // A press, move or release at script pixels; false with `error_` for a point beyond the screen.
    bool Pointer(ScriptCommand::Kind kind, engine::Vector2 pixels);
    // Presses the keys in order, one frame, releases them in reverse, one frame.
    bool Keys(const std::vector<std::string>& names);
    // Presses the button, one frame, releases it, one frame.
    bool PadButton(const std::string& name);
    void Frames(long long count);
    // One frame; a restart the game asked for (the launcher's "Try again", a saved copy brought back) runs
    // as the window's loop runs it.
    void Step();
    void WaitGameSeconds(double seconds);
    // Script pixels run from the top left, as in a screenshot; the engine's screen runs from the bottom.
    static engine::Vector2 ToEngineScreen(engine::Vector2 pixels);

    GameSession& session_;
    std::ostream& out_;
    Screenshot screenshot_;
    KeyFeed keys_;
    PadFeed pads_;
    PlayerHands hands_;
    std::string error_;
};
