#include "engine/backend/window_shape.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_video.h>

namespace engine {
namespace {
// A window's top edge must show this much of itself, across and down, for the player to take hold of it.
constexpr int kGrip = 48;
// Room left above a new window for the title bar a window manager puts there.
constexpr int kTitleBar = 40;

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

PixelRect PlaceNewWindow(int width, int height, const std::vector<PixelRect>& displays) {
    if (displays.empty() || width <= 0 || height <= 0)
        return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), width, height};
    const PixelRect& first = displays.front();
    // The usable part includes the place of the window's own title bar, which lies above the window.
    const int room = std::max(first.height - kTitleBar, 1);
    const double scale = std::min({1.0, static_cast<double>(room) / height, static_cast<double>(first.width) / width});
    PixelRect at{0, 0, std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
    at.x = first.x + (first.width - at.width) / 2;
    at.y = first.y + kTitleBar + (room - at.height) / 2;
    return at;
}

PixelRect GrownFirstWindow(int width, int height, const std::vector<PixelRect>& displays) {
    if (displays.empty() || width <= 0 || height <= 0) return {0, 0, width, height};
    const PixelRect& first = displays.front();
    const double grown = std::max(first.height - kTitleBar, 1) * GrownWindowShare;
    if (grown <= height) return {0, 0, width, height};
    const double scale = std::min(grown / height, static_cast<double>(first.width) / width);
    return {0, 0, std::max(width, static_cast<int>(width * scale)), std::max(height, static_cast<int>(height * scale))};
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
