#pragma once

#include "engine/math/color.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A clickable interface element: a click (press and release over it, or one raised by code) runs onClick
// while the button is interactable (its own switch and every canvas group above it). Its target graphic,
// when set, is tinted by the state (Graphic::stateTint): normal, pressed while held, disabled when not
// interactable.
class Button : public UIComponent,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IFocusable {
public:
    UIEvent<> onClick;
    bool interactable = true;
    // Takes the keyboard and pad focus (FocusRing); off for a backdrop that closes its dialog on a click.
    bool focusable = true;

    enum class Transition { None, ColorTint };
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }

    // Its own switch, the canvas groups above it, and being active and enabled.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool CanTakeFocus() const override { return focusable && IsInteractable(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Ref<Graphic> targetGraphic_;
    bool pressed_ = false;
};

}  // namespace engine
