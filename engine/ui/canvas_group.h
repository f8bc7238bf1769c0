#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

class GameObject;

// Opacity and interactivity for a whole branch of the interface. Alphas multiply down the hierarchy (a
// group that ignores its parents starts again from its own); a branch is interactable and blocks pointer
// hits only when every group above it (up to one that ignores its parents) says so.
class CanvasGroup : public UIComponent {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    Role uiRole() const override { return Role::CanvasGroup; }

    // What the groups on `object` and above it make of it.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);
};

}  // namespace engine
