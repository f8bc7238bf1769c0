#pragma once

#include "engine/math/vector2.h"
#include "engine/ui/ui_component.h"

namespace engine {

// Sets the scale factor of the root canvas on its object from the screen size, so that layouts made for one
// reference resolution fit every screen.
class CanvasScaler : public UIComponent {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        // Blends, on a logarithmic scale, between fitting the width (0) and fitting the height (1).
        MatchWidthOrHeight,
        // The reference area fits inside the screen / covers it.
        Expand,
        Shrink,
    };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    // ConstantPixelSize only.
    float scaleFactor = 1;

    // The factor for a canvas of `pixels` (ScaleWithScreenSize): with match m,
    // 2^lerp(log2(w / refW), log2(h / refH), m).
    static float MatchScale(Vector2 pixels, Vector2 reference, float match);
    float ComputeScaleFactor(Vector2 pixels) const;
};

}  // namespace engine
