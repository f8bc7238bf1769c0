/*
 * Decides the size, place and shape limits of the game's window, and stores its place for the next
 * run. A size from the command line wins over the stored place, and both are raised to the
 * smallest playable size. The place travels as text under one preferences key, written by
 * RememberWindowPlace and read back by GameWindowOptions.
 */
#include "app/game_window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>

#include "app/window_place.h"
#include "engine/core/player_prefs.h"
#include "game/core/camera_controller.h"

namespace {
// The engine's plain preferences (prefs.txt): the place is the desktop's business, not the save's.
const char* const kPlaceKey = "window.place";
}  // namespace

float GameShape() {
    return CameraController::DesignWidth / CameraController::DesignHeight;
}

// Each side is raised on its own, without keeping the proportions: 200x600 becomes 300x600.
std::pair<int, int> PlayableWindowSize(int width, int height) {
    return {std::max(width, kSmallestGameWidth), std::max(height, kSmallestGameHeight)};
}

float NarrowestGameShape() {
    // This is 0.375, so a window 360 points wide shows the game at most 960 points high.
    return 9.0f / 24.0f;
}

engine::BackendOptions GameWindowOptions(const CommandLine& options) {
    engine::BackendOptions o;
    o.widestAspect = GameShape();
    o.tallestAspect = NarrowestGameShape();
    o.minWidth = kSmallestGameWidth;
    o.minHeight = kSmallestGameHeight;
    if (options.windowWidth && options.windowHeight) {
        std::tie(o.width, o.height) = PlayableWindowSize(*options.windowWidth, *options.windowHeight);
        if (o.width != *options.windowWidth || o.height != *options.windowHeight)
            std::fprintf(stderr,
                         "mergefront: the window opens at %dx%d, the smallest the game is played in\n",
                         o.width, o.height);
        return o;
    }
    // A screenshot is the same picture whatever window the player left behind.
    if (options.screenshot) return o;
    // Without a stored place the window may grow on a large display. Once one exists, even an
    // unreadable one, this stays false.
    o.growOnLargeDisplay = !engine::PlayerPrefs::HasKey(kPlaceKey);
    if (o.growOnLargeDisplay) return o;
    const std::string stored = engine::PlayerPrefs::GetString(kPlaceKey);
    if (auto place = ParseWindowPlace(stored)) {
        std::tie(place->width, place->height) = PlayableWindowSize(place->width, place->height);
        o.place = place;
        o.width = place->width;
        o.height = place->height;
    } else {
        std::fprintf(
            stderr,
            "mergefront: the window's remembered place '%s' (%s in prefs.txt of the data folder) is not a "
            "size and position like 540x960 at 100,50; the window opens at %dx%d\n",
            stored.c_str(), kPlaceKey, o.width, o.height);
    }
    return o;
}

void RememberWindowPlace(const engine::Backend& backend) {
    // A backend that reports no place leaves the stored one untouched. RunGame calls this before
    // it saves the preferences, so the new place is written with them.
    if (const auto place = backend.windowPlace())
        engine::PlayerPrefs::SetString(kPlaceKey, WindowPlaceText(*place));
}
