#include "game/play/script_runner.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/board/battlefield.h"
#include "game/board/soldier_place_holder.h"
#include "game/core/camera_controller.h"
#include "game/desktop/desktop_host.h"
#include "game/play/game_snapshot.h"

namespace {
using Kind = ScriptCommand::Kind;
constexpr int kDragFrames = 12;
}  // namespace

ScriptRunner::ScriptRunner(GameSession& session, std::ostream& out, Screenshot screenshot)
    : session_(session), out_(out), screenshot_(std::move(screenshot)) {}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    bool started = false;
    for (const ScriptCommand& c : commands) {
        // Clock lines before anything else set the clock the first start sees.
        if (!started && c.kind != Kind::Clock) {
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
        case Kind::Drag: return Drag(c.from, c.to);
        case Kind::Press:
            engine::Input::PressPointer(ToEngineScreen(c.point));
            Frames(1);
            return true;
        case Kind::Move:
            engine::Input::MovePointer(ToEngineScreen(c.point));
            Frames(1);
            return true;
        case Kind::Release:
            engine::Input::ReleasePointer(ToEngineScreen(c.point));
            Frames(1);
            return true;
        case Kind::Click: return Click(c.text);
        case Kind::Clock: DesktopHost::SetClock(c.clock); return true;
        case Kind::Screenshot: {
            if (!screenshot_) {
                error_ = "screenshots need the renderer, which this run does not have";
                return false;
            }
            error_ = screenshot_(c.text);
            return error_.empty();
        }
        case Kind::Restart:
            session_.Restart();
            if (session_.RunToMain()) return true;
            error_ = "the game did not come back to the home screen after the restart";
            return false;
        case Kind::Dump: out_ << GameSnapshot::Take().dump() << '\n' << std::flush; return true;
    }
    return true;
}

void ScriptRunner::Frames(long long count) {
    for (long long i = 0; i < count; ++i) session_.engine().Step(FrameSeconds);
}

void ScriptRunner::WaitGameSeconds(double seconds) {
    // Game time follows the time scale; a paused game (scale 0) waits the same span of real time instead.
    const double end = engine::Time::time() + seconds;
    const long long realFrames = static_cast<long long>(seconds / FrameSeconds + 0.5);
    for (long long i = 0; engine::Time::time() + 1e-9 < end; ++i) {
        if (engine::Time::timeScale() <= 0 && i >= realFrames) break;
        session_.engine().Step(FrameSeconds);
    }
}

engine::Vector2 ScriptRunner::ToEngineScreen(engine::Vector2 pixels) {
    return {pixels.x, static_cast<float>(engine::Screen::height()) - pixels.y};
}

bool ScriptRunner::CellOnScreen(int position, engine::Vector2& screen) {
    Game::Battle::Battlefield* field = Game::Battle::Battlefield::InstanceIfAlive();
    Game::SoldierPlaceHolder* cell = field ? field->FindPlaceHolder(position) : nullptr;
    CameraController* cameras = CameraController::InstanceIfAlive();
    if (!cell || !cameras || !cameras->mainCamera) {
        error_ = "there is no board position " + std::to_string(position) + " on the screen";
        return false;
    }
    const engine::Vector3 at = cameras->mainCamera->WorldToScreenPoint(cell->transform().position());
    screen = {at.x, at.y};
    return true;
}

bool ScriptRunner::Drag(int from, int to) {
    engine::Vector2 start, end;
    if (!CellOnScreen(from, start) || !CellOnScreen(to, end)) return false;
    engine::Input::PressPointer(start);
    Frames(1);
    for (int i = 1; i <= kDragFrames; ++i) {
        const float t = static_cast<float>(i) / kDragFrames;
        engine::Input::MovePointer(start + (end - start) * t);
        Frames(1);
    }
    engine::Input::ReleasePointer(end);
    Frames(2);
    return true;
}

bool ScriptRunner::Click(const std::string& name) {
    engine::GameObject* object = engine::SceneManager::Find(name);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        error_ = "no interface element named \"" + name + "\" is shown";
        return false;
    }
    // Where the element is now, as a drawn frame lays it out.
    engine::CanvasUpdate::Run();
    const auto corners = rect->GetWorldCorners();
    auto* canvas = object->GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas ? canvas->drawingCamera() : nullptr;
    const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
    engine::Input::PressPointer(at);
    Frames(1);
    engine::Input::ReleasePointer(at);
    Frames(1);
    return true;
}
