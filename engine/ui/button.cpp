/*
 * Turns pointer events into a held flag and a click callback. The tint is not set by the event
 * handlers: LateUpdate derives it afresh from the current state, so a change to a canvas group
 * above shows without any notification.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Button::Awake() {
    UIComponent::Awake();
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectOn(gameObject()).interactable;
}

void Button::OnPointerDown(PointerEventData& e) {
    if (!e.IsPrimary() || !IsInteractable()) return;
    pressed_ = true;
}

// Does not ask IsInteractable, so a button that is switched off while held still drops its pressed
// state.
void Button::OnPointerUp(PointerEventData& e) {
    if (!e.IsPrimary()) return;
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData& e) {
    if (!e.IsPrimary() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::LateUpdate() {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        g->SetStateTint(Color::white());
        return;
    }
    // Disabled wins over pressed.
    g->SetStateTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic_.get()) g->SetStateTint(Color::white());
}

}  // namespace engine
