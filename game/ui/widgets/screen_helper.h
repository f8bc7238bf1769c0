#pragma once

namespace engine {
class Component;
}

// Screen-shape adaptation. A screen wider than 0.6 of its height counts as a tablet: its canvases fit the
// height of the 1080 × 1920 design, taller screens fit the width.
class ScreenHelper {
public:
    // Read once from the screen and kept for the process.
    static bool IsPad();
    // The canvas scaler on the component's object, else on a parent, else on a root object of the active
    // scene, matches the height on a tablet and the width otherwise. Nothing when there is none.
    static void HighlyAdapted(const engine::Component& component);
};

namespace Drovane {
// The utility library's copy, the same rule.
class ScreenHelper : public ::ScreenHelper {};
}  // namespace Drovane
