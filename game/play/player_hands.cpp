/*
 * Turns named elements and board positions into screen points and plays pointer gestures on them.
 * Tap and Drag first resolve their points, then go through Press, Move and Release, each of which
 * feeds the engine's input and runs one frame so that the game can react before the next event.
 * Only plain points are carried across frames, not engine objects, since the step callback may
 * replace the running game.
 */
#include "game/play/player_hands.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/board/battlefield.h"
#include "game/board/soldier_place_holder.h"
#include "game/core/camera_controller.h"

namespace {
// Fills in the message and returns false in every case, so that Drag can return the call directly.
// With 12 cells the text names positions 0 to 11.
bool NoSuchPosition(int position, std::string& error) {
    const int size = PlayerHands::BoardSize();
    error = "there is no board position " + std::to_string(position) +
            (size > 0 ? " (the board has positions 0 to " + std::to_string(size - 1) + ")"
                      : " (no board is shown)");
    return false;
}
}  // namespace

// The callback must not be empty when a frame is due: calling an empty std::function throws.
void PlayerHands::Frames(int count) {
    for (int i = 0; i < count; ++i) stepFrame_();
}

void PlayerHands::Press(engine::Vector2 screen) {
    engine::Input::PressPointer(screen);
    Frames(1);
}
void PlayerHands::Move(engine::Vector2 screen) {
    engine::Input::MovePointer(screen);
    Frames(1);
}
void PlayerHands::Release(engine::Vector2 screen) {
    engine::Input::ReleasePointer(screen);
    Frames(1);
}

bool PlayerHands::ElementOnScreen(const std::string& elementName, engine::Vector2& screen) {
    engine::GameObject* object = engine::SceneManager::Find(elementName);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    // Layout has to be brought up to date first, or the corners below could still be those from
    // before a pending change.
    engine::CanvasUpdate::Run();
    const auto corners = rect->GetWorldCorners();
    auto* canvas = object->GetComponentInParent<engine::Canvas>();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 200) and
    // (300, 260) give (200, 230).
    screen = engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->drawingCamera() : nullptr,
                                                              (corners[0] + corners[2]) * 0.5f);
    return true;
}

bool PlayerHands::CellOnScreen(int position, engine::Vector2& screen) {
    Game::Battle::Battlefield* field = Game::Battle::Battlefield::InstanceIfAlive();
    CameraController* cameras = CameraController::InstanceIfAlive();
    // The range is checked before the cell lookup, and `screen` stays untouched on each failing
    // path.
    if (!field || position < 0 || position >= BoardSize() || !cameras || !cameras->mainCamera) return false;
    Game::SoldierPlaceHolder* cell = field->FindPlaceHolder(position);
    if (!cell) return false;
    const engine::Vector3 at = cameras->mainCamera->WorldToScreenPoint(cell->transform().position());
    screen = {at.x, at.y};
    return true;
}

int PlayerHands::BoardSize() {
    Game::Battle::Battlefield* field = Game::Battle::Battlefield::InstanceIfAlive();
    return field ? static_cast<int>(field->GetPlaceHolders().size()) : 0;
}

bool PlayerHands::Tap(const std::string& elementName, std::string& error) {
    engine::Vector2 at;
    if (!ElementOnScreen(elementName, at)) {
        error = "no interface element named \"" + elementName + "\" is shown";
        return false;
    }
    Press(at);
    Release(at);
    return true;
}

bool PlayerHands::Drag(int from, int to, std::string& error) {
    engine::Vector2 start, end;
    // Both ends are resolved before the press, so a bad target position fails without leaving the
    // pointer held down.
    if (!CellOnScreen(from, start)) return NoSuchPosition(from, error);
    if (!CellOnScreen(to, end)) return NoSuchPosition(to, error);
    Press(start);
    // Starting at 1 and ending at DragFrames makes the last move land on the target: a drag of 240
    // pixels advances 20 per frame. The cast keeps the fraction from being an integer division,
    // which would be 0 until the last step.
    for (int i = 1; i <= DragFrames; ++i) Move(start + (end - start) * (static_cast<float>(i) / DragFrames));
    Release(end);
    Frames(1);
    return true;
}
