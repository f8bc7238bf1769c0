#include "engine/backend/window_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A window's top edge must show this much of itself, across and down, for the player to take hold of it.
constexpr int kGrip = 48;

bool ShowsTopEdge(const PixelRect& window, const PixelRect& display) {
    const int across =
        std::min(window.x + window.width, display.x + display.width) - std::max(window.x, display.x);
    return across >= std::min(kGrip, window.width) && window.y >= display.y &&
           window.y <= display.y + display.height - std::min(kGrip, window.height);
}

PixelRect ShrunkToFit(PixelRect window, const PixelRect& display) {
    window.width = std::min(window.width, display.width);
    window.height = std::min(window.height, display.height);
    return window;
}
}  // namespace

PixelRect FitScreenArea(int windowWidth, int windowHeight, float widestAspect) {
    const PixelRect whole{0, 0, windowWidth, windowHeight};
    if (widestAspect <= 0 || windowHeight <= 0) return whole;
    const int column = static_cast<int>(std::lround(static_cast<double>(windowHeight) * widestAspect));
    if (column >= windowWidth) return whole;
    return {(windowWidth - column) / 2, 0, std::max(column, 1), windowHeight};
}

PixelRect PlaceRememberedWindow(PixelRect remembered, const std::vector<PixelRect>& displays) {
    if (displays.empty()) return remembered;
    for (const PixelRect& display : displays)
        if (ShowsTopEdge(remembered, display)) return ShrunkToFit(remembered, display);
    const PixelRect& first = displays.front();
    PixelRect centred = ShrunkToFit(remembered, first);
    centred.x = first.x + (first.width - centred.width) / 2;
    centred.y = first.y + (first.height - centred.height) / 2;
    return centred;
}

}  // namespace engine
