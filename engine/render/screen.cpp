/*
 * Holds one screen description in process-local state, which the getters read back. The setters
 * for size, density and safe area check or clip their input before storing it. The safe area
 * depends on the size, so a caller sets the resolution first and the safe area after it.
 */
#include "engine/render/screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/process_state.h"

namespace engine {
namespace {
struct ScreenState {
    int width = 1080, height = 1920;
    float dpi = 160;
    std::optional<Rect> safeArea;
    bool fullScreen = false;
};

// Tests that change the screen get the defaults back with the rest of the process state.
ScreenState& State() {
    static ProcessLocal<ScreenState> state;
    return *state;
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

Rect Screen::safeArea() {
    const ScreenState& s = State();
    return s.safeArea.value_or(Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height)));
}

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen.SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not a screen size");
        return;
    }
    ScreenState& s = State();
    s.width = width;
    s.height = height;
    // The stored area was clipped to the old size and could reach past the new one.
    s.safeArea.reset();
}

void Screen::SetDpi(float dpi) {
    // Zero, negative and NaN values are dropped without a log, and the old density stays.
    if (dpi > 0) State().dpi = dpi;
}

void Screen::SetSafeArea(Rect area) {
    ScreenState& s = State();
    // Clamping the edges, not the origin and size, cuts off just the overhang: on a 1080 wide
    // screen, edges at -20 and 1100 become 0 and 1080.
    const float x0 = std::clamp(area.xMin(), 0.0f, static_cast<float>(s.width));
    const float x1 = std::clamp(area.xMax(), 0.0f, static_cast<float>(s.width));
    const float y0 = std::clamp(area.yMin(), 0.0f, static_cast<float>(s.height));
    const float y1 = std::clamp(area.yMax(), 0.0f, static_cast<float>(s.height));
    s.safeArea = Rect::MinMaxRect(x0, y0, x1, y1);
}

bool Screen::fullScreen() {
    return State().fullScreen;
}

void Screen::SetFullScreen(bool fullScreen) {
    State().fullScreen = fullScreen;
}

}  // namespace engine
