/*
 * Computes rectangles for the game's picture inside a window and for the window on the desktop, as
 * plain arithmetic that keeps no state and touches no window. Opening sizes are scaled by one
 * factor for both sides, whereas KeepOnDisplay cuts each side on its own.
 */
#include "engine/backend/window_shape.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_video.h>

namespace engine {
namespace {
// Room left above a new window for the title bar a window manager puts there.
constexpr int kTitleBar = 40;

// How much of `window` lies on `display`: the area of the overlap.
long long Overlap(const PixelRect& window, const PixelRect& display) {
    const long long across =
        std::min(window.x + window.width, display.x + display.width) - std::max(window.x, display.x);
    const long long down =
        std::min(window.y + window.height, display.y + display.height) - std::max(window.y, display.y);
    // Both are tested because two negative gaps would multiply to a positive area. Edges that
    // merely touch give 0.
    return across > 0 && down > 0 ? across * down : 0;
}

// One side of a window moved to lie within [start, start + room), made shorter where it is longer.
void KeepWithin(int& at, int& length, int start, int room) {
    // Shortened first, so that the clamp's upper bound does not fall below its lower one. A side
    // at 1800 of length 400 within 0 to 1920 moves to 1520.
    length = std::min(length, room);
    at = std::clamp(at, start, start + room - length);
}
}  // namespace

PixelRect FitScreenArea(int windowWidth, int windowHeight, float widestAspect, float tallestAspect) {
    const PixelRect whole{0, 0, windowWidth, windowHeight};
    if (windowWidth <= 0 || windowHeight <= 0) return whole;
    if (widestAspect > 0) {
        // At 1920 × 1080 with a widest shape of 0.75 the column is 810 wide and starts at x 555.
        const int column = static_cast<int>(std::lround(static_cast<double>(windowHeight) * widestAspect));
        if (column < windowWidth) return {(windowWidth - column) / 2, 0, std::max(column, 1), windowHeight};
    }
    if (tallestAspect > 0) {
        // At 400 × 1000 with a tallest shape of 0.5 the band is 800 tall and starts at y 100.
        const int band = static_cast<int>(std::lround(static_cast<double>(windowWidth) / tallestAspect));
        if (band < windowHeight) return {0, (windowHeight - band) / 2, windowWidth, std::max(band, 1)};
    }
    return whole;
}

PixelRect PlaceNewWindow(int width, int height, const std::vector<PixelRect>& displays) {
    if (displays.empty() || width <= 0 || height <= 0)
        return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), width,
                height};
    const PixelRect& first = displays.front();
    // The usable part includes the place of the window's own title bar, which lies above the window.
    const int room = std::max(first.height - kTitleBar, 1);
    // The 1.0 keeps a window from being enlarged here. For 600 × 1000 on a 1000 × 540 display at
    // 0, 0 the room is 500 and the scale 0.5, which gives 300 × 500 at 350, 40.
    const double scale =
        std::min({1.0, static_cast<double>(room) / height, static_cast<double>(first.width) / width});
    PixelRect at{0, 0, std::max(1, static_cast<int>(width * scale)),
                 std::max(1, static_cast<int>(height * scale))};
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
    // On a narrow display the width limit can bring the scale below 1, and the maximum then keeps
    // the size asked for. With room, 400 × 595 on 2560 × 1440 doubles to 800 × 1190.
    return {0, 0, std::max(width, static_cast<int>(width * scale)), std::max(height, static_cast<int>(height * scale))};
}

PixelRect FrameAround(PixelRect inside, WindowBorders b) {
    return {inside.x - b.left, inside.y - b.top, inside.width + b.left + b.right,
            inside.height + b.top + b.bottom};
}

PixelRect InsideOf(PixelRect frame, WindowBorders b) {
    return {frame.x + b.left, frame.y + b.top, frame.width - b.left - b.right,
            frame.height - b.top - b.bottom};
}

PixelRect FramePlace(PixelRect inside, WindowBorders b) {
    return {inside.x - b.left, inside.y - b.top, inside.width, inside.height};
}

PixelRect KeepOnDisplay(PixelRect window, const std::vector<PixelRect>& displays) {
    if (displays.empty()) return window;
    const PixelRect* best = nullptr;
    long long most = 0;
    // The comparison is strict, so of two displays with equal overlap the earlier one is taken.
    for (const PixelRect& display : displays)
        if (const long long area = Overlap(window, display); area > most) best = &display, most = area;
    if (!best) {
        // Centred by the size left after the cut below, so KeepWithin then has no position to
        // correct.
        best = &displays.front();
        window.x = best->x + (best->width - std::min(window.width, best->width)) / 2;
        window.y = best->y + (best->height - std::min(window.height, best->height)) / 2;
    }
    KeepWithin(window.x, window.width, best->x, best->width);
    KeepWithin(window.y, window.height, best->y, best->height);
    return window;
}

}  // namespace engine
