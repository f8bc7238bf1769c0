/*
 * Computes a canvas scale factor from a pixel size and the scaler's settings, falling back to 1
 * when a size or factor is not positive. It only returns the number; FitRootCanvas applies it.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::MatchScale(Vector2 pixels, Vector2 reference, float match) {
    // Written as a negated test so that NaN sizes are caught too.
    if (!(pixels.x > 0 && pixels.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logW = std::log2(pixels.x / reference.x);
    const float logH = std::log2(pixels.y / reference.y);
    // With twice the reference width, the reference height and match 0.5, logW is 1 and logH is 0,
    // giving 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

float CanvasScaler::ComputeScaleFactor(Vector2 pixels) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (!(pixels.x > 0 && pixels.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0))
        return 1.0f;
    const float sx = pixels.x / referenceResolution.x, sy = pixels.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight:
            return MatchScale(pixels, referenceResolution, matchWidthOrHeight);
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
    }
    return 1.0f;
}

}  // namespace engine
