#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;

// What a pointer hits on the interface.
struct UIRaycastResult {
    Ref<Graphic> graphic;
    Ref<GameObject> gameObject;
    // Under a canvas group that is not interactable: it takes the hit (nothing below gets it) but no events.
    bool interactable = true;
};

// Delivers the pointer to the interface, once per frame at the Input phase: for each pointer event of the
// frame (Input::pointerEvents) it finds the topmost raycast target under the pointer (canvases in draw
// order from the top, then hierarchy order from the last child), and
//   down:  the first object from the hit up its parents that handles pointer down gets OnPointerDown (when
//          none does, the first that handles clicks takes the press);
//   up:    the object that took the press gets OnPointerUp, wherever the pointer is now;
//   click: then, if the release is over the same object (the first click handler above the hit is the
//          object that took the press), it gets OnPointerClick.
// A button's touch area is its whole picture: besides raycast targets, every visible graphic below an
// object that handles pointer events takes hits for it (its icon, label, a badge that sticks out). Other
// graphics, and those under a canvas group that does not block raycasts, are passed through; a hit under a group that is not interactable swallows the press. By default only the
// primary button is delivered (primaryButtonOnly); handlers see the button in the event data either way.
//
// One per engine, made when the first canvas is enabled (or on first use).
class EventSystem : public EngineService {
public:
    explicit EventSystem(Engine& engine);

    // The event system of the running engine, made on first use; null when no engine runs.
    static EventSystem* current();

    bool enabled = true;
    bool primaryButtonOnly = true;

    // The topmost raycast target at a screen point; false when there is none.
    bool Raycast(Vector2 screenPoint, UIRaycastResult& result) const;
    // Every raycast target at the point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<UIRaycastResult>& results) const;
    // Whether the pointer's last position is over a raycast target (board input can ignore such presses).
    bool IsPointerOverGameObject() const;

    // The per-frame delivery; the engine runs it.
    void Process();

private:
    struct Press {
        int pointerId;
        PointerButton button;
        Ref<GameObject> press;
        Ref<GameObject> raw;
        Vector2 pressPosition;
    };
    void Down(const PointerEvent& e);
    void Up(const PointerEvent& e);
    std::vector<Press> presses_;
};

}  // namespace engine
