#pragma once

#include <vector>

namespace engine {

// A rectangle in whole units, top-left origin, y down: a part of a window in its pixels, or a place on the
// desktop in screen points.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The part of a window the game draws in. A game laid out for one shape (width / height) would either
// stretch or crowd its buttons over the board in a wider window, so a window wider than `widestAspect`
// gets a column of that shape, centred and as tall as the window; a narrower window is all the game's.
// `widestAspect` 0 or less: the whole window, whatever its shape.
PixelRect FitScreenArea(int windowWidth, int windowHeight, float widestAspect);

// Where a window last seen at `remembered` (screen points) opens again. The displays, monitors or screen
// resolution may have changed since: it opens there only when one of `displays` (their usable parts) shows
// its top edge with room to grab it, and no larger than that display; otherwise at its size, shrunk to fit,
// centred on the first display. Without displays to go by, as remembered.
PixelRect PlaceRememberedWindow(PixelRect remembered, const std::vector<PixelRect>& displays);

// Where a window of `width` × `height` opens with no place remembered: centred on the first display, and
// on a display too small for it (a laptop's 768 or 900 pixels against the game's 960), made smaller in
// the same shape so that the whole of it and its title bar show. Without displays to go by: centred by the
// system, at that size (x and y are SDL's "centred").
PixelRect PlaceNewWindow(int width, int height, const std::vector<PixelRect>& displays);

// The share of the first display's usable height (below the title bar) a first window grows to.
constexpr double GrownWindowShare = 0.85;
// The size a first window of `width` × `height` takes on a display with room: grown in the same shape to
// GrownWindowShare of the first display's usable height when that is taller; else as asked (a smaller
// display's shrinking is PlaceNewWindow's). As asked without displays. Only x and y of the result are 0.
PixelRect GrownFirstWindow(int width, int height, const std::vector<PixelRect>& displays);

}  // namespace engine
