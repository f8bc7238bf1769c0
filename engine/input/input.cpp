/*
 * Buffers input between frames and publishes it as one steady snapshot per frame. The feeding
 * calls only append to the pending lists or raise the pending counter; BeginFrame moves these into
 * the frame's fields, replays them in order to work out held, down and up, and raises the back
 * event last. Feeding and reading share one InputState, reached through Used, which also asks the
 * current engine for the service that schedules BeginFrame.
 */
#include "engine/input/input.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/process_state.h"

namespace engine {
namespace {
constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct KeyEvent {
    KeyCode key;
    bool down;
};

struct InputState {
    // Fed since the last frame.
    std::vector<PointerEvent> pendingPointer;
    std::vector<KeyEvent> pendingKeys;
    int pendingBack = 0;
    std::vector<std::filesystem::path> pendingDrops;
    // This frame.
    std::vector<PointerEvent> framePointer;
    Vector2 position;
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    int backThisFrame = 0;
    std::vector<std::filesystem::path> frameDrops;
    Event<> onBack;
};

InputState& State() {
    static ProcessLocal<InputState> state;
    return *state;
}

// Takes the fed input in at the Input phase of every frame of the engine it was made for.
class InputSystem : public EngineService {
public:
    // The callback captures nothing and reaches the state by itself, so it does not depend on this
    // object's lifetime.
    explicit InputSystem(Engine& engine) {
        engine.AddSystem(EnginePhase::Input, [] { Input::BeginFrame(); });
    }
};

// The first feed or read under an engine is what brings in its InputSystem. Without a current
// engine the state is still usable, but nothing here schedules BeginFrame.
InputState& Used() {
    if (Engine::HasCurrent()) Engine::Current().Service<InputSystem>();
    return State();
}

// A value outside 0..2 falls back to 0, the slot of Left, which keeps the array access in bounds.
int Index(PointerButton b) {
    const int i = static_cast<int>(b);
    return i >= 0 && i < kButtons ? i : 0;
}
// 0 means no usable key: None, Count and anything out of range give it. Callers test for it, so
// slot 0 of the key arrays stays unused.
int Index(KeyCode k) {
    const int i = static_cast<int>(k);
    return i > 0 && i < kKeys ? i : 0;
}
}  // namespace

Vector2 Input::mousePosition() {
    return Used().position;
}
bool Input::GetMouseButtonDown(PointerButton b) {
    return Used().down[Index(b)];
}
bool Input::GetMouseButton(PointerButton b) {
    return Used().held[Index(b)];
}
bool Input::GetMouseButtonUp(PointerButton b) {
    return Used().up[Index(b)];
}
bool Input::GetKeyDown(KeyCode k) {
    return Index(k) && Used().keyDown[Index(k)];
}
bool Input::GetKey(KeyCode k) {
    return Index(k) && Used().keyHeld[Index(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return Index(k) && Used().keyUp[Index(k)];
}
const std::vector<PointerEvent>& Input::pointerEvents() {
    return Used().framePointer;
}
bool Input::backPressed() {
    return Used().backThisFrame > 0;
}
Event<>& Input::onBackPressed() {
    return Used().onBack;
}
const std::vector<std::filesystem::path>& Input::droppedFiles() {
    return Used().frameDrops;
}

void Input::PressPointer(Vector2 position, PointerButton button, int pointerId) {
    Used().pendingPointer.push_back({PointerEvent::Type::Down, button, position, pointerId});
}
void Input::MovePointer(Vector2 position, int pointerId) {
    Used().pendingPointer.push_back({PointerEvent::Type::Move, PointerButton::Left, position, pointerId});
}
void Input::ReleasePointer(Vector2 position, PointerButton button, int pointerId) {
    Used().pendingPointer.push_back({PointerEvent::Type::Up, button, position, pointerId});
}
void Input::PressKey(KeyCode key) {
    if (Index(key)) Used().pendingKeys.push_back({key, true});
    if (key == KeyCode::Escape) PressBack();
}
void Input::ReleaseKey(KeyCode key) {
    if (Index(key)) Used().pendingKeys.push_back({key, false});
}
void Input::PressBack() {
    ++Used().pendingBack;
}
void Input::DropFile(std::filesystem::path file) {
    Used().pendingDrops.push_back(std::move(file));
}

void Input::BeginFrame() {
    InputState& s = State();
    // Swapping and then clearing hands the events over without copying and keeps both buffers'
    // storage for reuse. A reference from pointerEvents now shows the new frame, and iterators
    // into the old one are no longer valid.
    s.framePointer.swap(s.pendingPointer);
    s.pendingPointer.clear();
    s.frameDrops.swap(s.pendingDrops);
    s.pendingDrops.clear();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    for (const PointerEvent& e : s.framePointer) {
        // Events of every type and every pointer move the position, so the last one in the frame
        // wins.
        s.position = e.position;
        const int b = Index(e.button);
        if (e.type == PointerEvent::Type::Down) {
            s.held[b] = true;
            s.down[b] = true;
        } else if (e.type == PointerEvent::Type::Up) {
            s.held[b] = false;
            // Unlike a key, a button is not checked against held, so a release without a press
            // still reports up.
            s.up[b] = true;
        }
    }
    for (const KeyEvent& k : s.pendingKeys) {
        const int i = Index(k.key);
        if (k.down) {
            // Key repeat from the platform is not a new press.
            if (!s.keyHeld[i]) s.keyDown[i] = true;
            s.keyHeld[i] = true;
        } else {
            // A release counts only if the key was held. A press and release in one batch leave
            // keyDown and keyUp true, keyHeld false.
            if (s.keyHeld[i]) s.keyUp[i] = true;
            s.keyHeld[i] = false;
        }
    }
    s.pendingKeys.clear();
    // The count is taken over before any handler runs: backPressed is already true inside a
    // handler, and a PressBack made there waits for the next frame.
    s.backThisFrame = s.pendingBack;
    s.pendingBack = 0;
    for (int i = 0; i < s.backThisFrame; ++i)
        s.onBack.Invoke();
}

}  // namespace engine
