#pragma once

#include "engine/ui/ui_component.h"

// Fits an interface element between the bottom and top edges of the screen's safe area (a notch, a home
// bar); horizontal insets are left alone.
class AdjustSafeArea : public engine::UIComponent {
protected:
    void Awake() override;
};
