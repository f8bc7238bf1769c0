#pragma once

#include "engine/math/rect.h"

namespace engine {

// The window or device screen the cameras draw to. Screen points are pixels from the bottom-left corner,
// y up. The backend sets the real values; headless runs and tests keep the defaults (a 1080 × 1920
// portrait screen at 160 dpi, all of it safe) or set their own.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The part of the screen not covered by notches or rounded corners; the whole screen unless set.
    static Rect safeArea();

    // Sizes below 1 pixel are refused (logged). A new size forgets a safe area set before it.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    // Clipped to the screen.
    static void SetSafeArea(Rect area);

    // Whether the game asks to fill the display; the backend's window follows the request (a window that
    // is not shown ignores it). Off unless set.
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
};

}  // namespace engine
