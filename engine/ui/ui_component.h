#pragma once

#include "engine/core/component.h"

namespace engine {

class RectTransform;

// Base of the interface components, so that the canvas walk can tell them apart with one cast per
// component instead of one per kind.
class UIComponent : public Component {
public:
    enum class Role { Other, Canvas, CanvasGroup, Graphic, LayoutGroup, LayoutElement, Effect };
    virtual Role uiRole() const { return Role::Other; }

    // The object's RectTransform, added when it has none (interface components need one).
    RectTransform& rectTransform() const;

protected:
    void Awake() override;
};

}  // namespace engine
