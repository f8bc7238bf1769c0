#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector2.h"

namespace engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// The keys the game and its tools look at; the backend maps the platform's keys onto them.
enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Tab,
    Backspace,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // Letters and the digits of the main row, by what the key is labelled with.
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count
};

// One thing a pointer did, in screen pixels (bottom-left origin, y up). The mouse is pointer 0; touches
// are pointers 1 and up, and press as the left button.
struct PointerEvent {
    enum class Type { Down, Up, Move };
    Type type = Type::Move;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    int pointerId = 0;
};

// The pointer and keyboard as the game sees them. The backend (or a test) feeds what happened between
// frames; the engine takes it in at the Input phase of the next frame, so that everything in one frame
// sees the same state: "down" and "up" hold for the one frame in which the press or release arrived,
// "held" from the press to the release. A press and a release that arrive together give a frame in which
// the button is down and up but no longer held; the events themselves keep their order (pointerEvents).
class Input {
public:
    // Where the pointer was last seen.
    static Vector2 mousePosition();
    static bool GetMouseButtonDown(PointerButton button = PointerButton::Left);
    static bool GetMouseButton(PointerButton button = PointerButton::Left);
    static bool GetMouseButtonUp(PointerButton button = PointerButton::Left);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The pointer events that arrived for this frame, in order.
    static const std::vector<PointerEvent>& pointerEvents();

    // The platform's back key (Escape on the desktop) was pressed for this frame. onBackPressed is raised
    // at the Input phase, once per press, for whoever handles going back (the dialogs).
    static bool backPressed();
    static Event<>& onBackPressed();
    // Files the player dropped onto the window for this frame, in order.
    static const std::vector<std::filesystem::path>& droppedFiles();

    // Feeding, between frames.
    static void PressPointer(Vector2 position, PointerButton button = PointerButton::Left, int pointerId = 0);
    static void MovePointer(Vector2 position, int pointerId = 0);
    static void ReleasePointer(Vector2 position, PointerButton button = PointerButton::Left,
                               int pointerId = 0);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // The back key: a press of Escape counts as one, so the backend only feeds keys.
    static void PressBack();
    static void DropFile(std::filesystem::path file);

    // Takes in what was fed since the last frame: what the engine runs at the Input phase. The engine calls
    // it once the input model has been fed or read in this engine; calling it directly is for tools.
    static void BeginFrame();
};

}  // namespace engine
