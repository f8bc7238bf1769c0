#pragma once

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/math/vector2.h"

namespace engine {

// What a pointer event handler is told. Events raised by code carry no pointer: `fromPointer` is false and
// the button is the primary one.
struct PointerEventData {
    bool fromPointer = true;
    PointerButton button = PointerButton::Left;
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    // The object the pointer went down on (the raycast hit) and the one that took the press.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;

    static PointerEventData FromCode() {
        PointerEventData d;
        d.fromPointer = false;
        return d;
    }
    bool IsPrimary() const { return button == PointerButton::Left; }
};

// Components that want pointer events implement these; the event system delivers to every enabled
// component of the object that takes the event.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// What keyboard and pad focus can rest on (FocusRing): a clickable element that says whether a player could
// press it now.
class IFocusable {
public:
    virtual ~IFocusable() = default;
    virtual bool CanTakeFocus() const = 0;
};

namespace ExecuteEvents {

// The first object from `start` up its parents with an enabled component that handles H; null for none.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* g = start; g;) {
        for (const auto& c : g->components())
            if (c->isActiveAndEnabled() && !g->destroyPending() && dynamic_cast<H*>(c.get())) return g;
        Transform* p = g->transform().parent();
        g = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

// Calls `call(handler)` on every enabled component of `target` that handles H; false when none did. The
// object may be destroyed by a handler: the walk stops then.
template <class H, class F>
bool Execute(GameObject& target, F&& call) {
    Ref<GameObject> alive(&target);
    bool any = false;
    for (std::size_t i = 0; alive && i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            Ref<Component> keep(c);
            any = true;
            call(*h);
        }
    }
    return any;
}

// Raises pointer events from code, without a pointer, on `target` (or the handler above it).
bool RaisePointerDown(GameObject& target);
bool RaisePointerUp(GameObject& target);
bool RaisePointerClick(GameObject& target);

}  // namespace ExecuteEvents
}  // namespace engine
