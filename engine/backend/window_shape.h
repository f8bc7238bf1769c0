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
// gets a column of that shape, centred and as tall as the window; a narrower window is all the game's,
// down to `tallestAspect`: a window narrower still gets a band of that shape, centred and as wide as the
// window (a world drawn for a shape shows its end beyond it). Either 0 or less: no limit that way.
PixelRect FitScreenArea(int windowWidth, int windowHeight, float widestAspect, float tallestAspect = 0);

// The frame a window manager draws around a window's inside (title bar and edges), in screen points; none
// without a window manager.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const WindowBorders&) const = default;
};

// The whole window, its frame included, around an inside at `inside` (where SDL says the window is), and
// back. A window manager places a new window by its frame's corner and SDL reports the inside's: a place
// is kept as the frame's corner and the inside's size (`FramePlace`), so that opening at it again puts the
// window where it was instead of a title bar lower.
PixelRect FrameAround(PixelRect inside, WindowBorders borders);
PixelRect InsideOf(PixelRect frame, WindowBorders borders);
PixelRect FramePlace(PixelRect inside, WindowBorders borders);

// `window` (the whole of it, frame included) where the player can see all of it: moved, and made smaller
// where it is larger, into the usable part (without task bars and docks) of the display it overlaps most.
// The displays, monitors or resolution may have changed since it was stored: one that overlaps none of
// them is centred on the first. Without displays to go by, as it is.
PixelRect KeepOnDisplay(PixelRect window, const std::vector<PixelRect>& displays);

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
