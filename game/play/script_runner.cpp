/*
 * Carries out parsed commands one after another and stops at the first that fails. Run starts the
 * session when it is first needed and passes each command to Execute, which sends it to the
 * pointer, the feeds, the session or the output. Frames are run through Step, also for the
 * gestures of hands_, so a restart the game requests is handled wherever it comes up. A failing
 * step leaves its reason in error_, and Run puts the line number in front.
 */
#include "game/play/script_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "game/play/game_snapshot.h"

namespace {
using Kind = ScriptCommand::Kind;

// A point beyond the screen reaches nothing a player could touch, so it is a mistake in the script rather
// than a gesture; the screen's size is known only once the game runs.
bool OnScreen(engine::Vector2 pixels, std::string& error) {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // The far edges count as inside: x equal to the width passes. Negative values are not tested
    // here because ParseScript has already refused them.
    if (pixels.x <= static_cast<float>(width) && pixels.y <= static_cast<float>(height)) return true;
    char text[160];
    std::snprintf(text, sizeof text, "the pixel [%g, %g] is outside the %d x %d screen",
                  static_cast<double>(pixels.x), static_cast<double>(pixels.y), width, height);
    error = text;
    return false;
}
}  // namespace

// hands_ calls back into this object's Step through the captured `this`, so a copied or moved
// runner would still step the original.
ScriptRunner::ScriptRunner(GameSession& session, std::ostream& out, Screenshot screenshot, KeyFeed keys,
                           PadFeed pads)
    : session_(session),
      out_(out),
      screenshot_(std::move(screenshot)),
      keys_(std::move(keys)),
      pads_(std::move(pads)),
      hands_([this] { Step(); }) {}

// The request is looked at after the engine's frame has returned, so the session is never
// restarted in the middle of one.
void ScriptRunner::Step() {
    session_.engine().Step(FrameSeconds);
    if (!engine::Application::TakeRestartRequest()) return;
    session_.Restart();
    session_.RunToMain();
}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    bool started = false;
    for (const ScriptCommand& c : commands) {
        // Checked before each command, because Frames and WaitGameSeconds end early on a quit and
        // still count as done.
        if (engine::Application::quitRequested()) {
            error_ = "stopped before line " + std::to_string(c.line);
            return false;
        }
        // Clock lines before anything else set the clock the first start sees (the session keeps it).
        if (!started && c.kind != Kind::Clock) {
            // Set once, so later clock lines reach a running game. A script of clock lines alone
            // never starts it.
            started = true;
            session_.Start();
            if (!session_.RunToMain()) {
                error_ = "line " + std::to_string(c.line) + ": the game did not reach the home screen";
                return false;
            }
        }
        if (Execute(c)) continue;
        error_ = "line " + std::to_string(c.line) + ": " + error_;
        return false;
    }
    return true;
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Wait: WaitGameSeconds(c.seconds); return true;
        case Kind::Frames: Frames(c.frames); return true;
        case Kind::Drag: return hands_.Drag(c.from, c.to, error_);
        case Kind::Press:
        case Kind::Move:
        case Kind::Release: return Pointer(c.kind, c.point);
        case Kind::Click: return hands_.Tap(c.text, error_);
        case Kind::Key: return Keys(c.keys);
        case Kind::Pad: return PadButton(c.text);
        case Kind::Clock: session_.SetClock(c.clock); return true;
        case Kind::Screenshot: {
            if (!screenshot_) {
                error_ = "screenshots need the renderer, which this run does not have";
                return false;
            }
            // The callback's text is the result itself: empty means success, anything else becomes
            // the error.
            error_ = screenshot_(c.text);
            return error_.empty();
        }
        case Kind::Restart:
            session_.Restart();
            if (session_.RunToMain()) return true;
            error_ = "the game did not come back to the home screen after the restart";
            return false;
        case Kind::Dump:
            // Cleared first so that a failed write is not explained by an error left over from an
            // earlier call.
            errno = 0;
            // The flush makes a closed or full output show up at this command instead of at some
            // later one, and lets a reader have each dump at once.
            out_ << GameSnapshot::Take().dump() << '\n' << std::flush;
            if (out_) return true;
            // Whoever reads the dumps would get some of them and take them for all: the run ends here.
            error_ = std::string("a dump could not be written to standard output") +
                     (errno ? std::string(": ") + std::strerror(errno) : std::string());
            return false;
    }
    return true;
}

// The point is tested in script pixels, before the flip, so the error shows the numbers the script
// gave.
bool ScriptRunner::Pointer(ScriptCommand::Kind kind, engine::Vector2 pixels) {
    if (!OnScreen(pixels, error_)) return false;
    const engine::Vector2 at = ToEngineScreen(pixels);
    if (kind == Kind::Press)
        hands_.Press(at);
    else if (kind == Kind::Move)
        hands_.Move(at);
    else
        hands_.Release(at);
    return true;
}

bool ScriptRunner::Keys(const std::vector<std::string>& names) {
    if (!keys_) {
        error_ = "keys need the platform's input, which this run does not have";
        return false;
    }
    // For ["Left Alt", "Return"], Alt goes down before Return and comes up after it, so the
    // modifier is held for the whole press. The frame between lets the game see the keys down
    // before they are released.
    for (const std::string& name : names) keys_(name, true);
    Step();
    for (auto it = names.rbegin(); it != names.rend(); ++it) keys_(*it, false);
    Step();
    return true;
}

bool ScriptRunner::PadButton(const std::string& name) {
    if (!pads_) {
        error_ = "controller buttons need the platform's input, which this run does not have";
        return false;
    }
    // The feed writes its own reason into error_. A press that fails runs no frame and sends no
    // release.
    if (!pads_(name, true, error_)) return false;
    Step();
    if (!pads_(name, false, error_)) return false;
    Step();
    return true;
}

void ScriptRunner::Frames(long long count) {
    for (long long i = 0; i < count && !engine::Application::quitRequested(); ++i) Step();
}

// Runs frames until the game clock has advanced by `seconds`, so a slower time scale takes more
// frames and a faster one fewer.
void ScriptRunner::WaitGameSeconds(double seconds) {
    // Game time follows the time scale; a paused game (scale 0) waits the same span of real time instead.
    const double end = engine::Time::time() + seconds;
    // The half rounds to the nearest frame instead of cutting down: 0.5 seconds gives 30.
    const long long realFrames = static_cast<long long>(seconds / FrameSeconds + 0.5);
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
    // one frame too many.
    for (long long i = 0; engine::Time::time() + 1e-9 < end && !engine::Application::quitRequested(); ++i) {
        // i counts the frames since the wait began, not since the pause. With a wait of 2 seconds
        // and a pause after 30 frames, the wait ends at frame 120 if the game is still paused;
        // without this limit it would never end.
        if (engine::Time::timeScale() <= 0 && i >= realFrames) break;
        Step();
    }
}

engine::Vector2 ScriptRunner::ToEngineScreen(engine::Vector2 pixels) {
    // On a screen 1920 high, a script y of 100 becomes 1820; x is the same in both systems.
    return {pixels.x, static_cast<float>(engine::Screen::height()) - pixels.y};
}
