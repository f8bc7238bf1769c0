#include "engine/backend/sdl_window_place.h"

namespace engine {

std::vector<PixelRect> UsableDisplays() {
    std::vector<PixelRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

WindowBorders BordersOf(SDL_Window* window) {
    WindowBorders b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
    return b;
}

SdlWindowPlace::SdlWindowPlace(SDL_Window* window, PixelRect opened, bool correct)
    : window_(window), opened_(opened), pending_(correct) {
    Update();
}

void SdlWindowPlace::Update() {
    // A fullscreen or maximised window says nothing of where to open next time, and its frame is not the
    // one it has as a window.
    if (covering_ ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        return;
    const WindowBorders borders = BordersOf(window_);
    if (pending_ && borders != WindowBorders{}) Correct(borders);
    PixelRect inside;
    SDL_GetWindowPosition(window_, &inside.x, &inside.y);
    SDL_GetWindowSize(window_, &inside.width, &inside.height);
    if (inside.width > 0 && inside.height > 0) place_ = FramePlace(inside, borders);
}

void SdlWindowPlace::Correct(WindowBorders borders) {
    pending_ = false;
    PixelRect inside;
    SDL_GetWindowPosition(window_, &inside.x, &inside.y);
    SDL_GetWindowSize(window_, &inside.width, &inside.height);
    // Its frame at the corner asked for, or its inside (SDL's position may also still be the one asked for).
    const bool asOpened = (inside.x == opened_.x + borders.left && inside.y == opened_.y + borders.top) ||
                          (inside.x == opened_.x && inside.y == opened_.y);
    if (!asOpened) return;  // the player has moved it already
    const PixelRect frame{opened_.x, opened_.y, inside.width + borders.left + borders.right,
                          inside.height + borders.top + borders.bottom};
    const PixelRect wanted = InsideOf(KeepOnDisplay(frame, UsableDisplays()), borders);
    if (wanted.width != inside.width || wanted.height != inside.height)
        SDL_SetWindowSize(window_, wanted.width, wanted.height);
    // SDL places by the inside once the frame is known; a stale position read here only repeats the move.
    if (wanted.x != inside.x || wanted.y != inside.y) SDL_SetWindowPosition(window_, wanted.x, wanted.y);
}

}  // namespace engine
