#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/window_shape.h"
#include "tests/support/background_process.h"

namespace mf::test {

// An X desktop of the test's own: Xvfb on a display number the server picks itself (-displayfd, so that it
// never meets another one on the machine), with openbox over it when asked. Both end with it.
class XDesktop {
public:
    // Those of `programs` ("Xvfb", "openbox", "xdotool", ...) that are not on this machine; scripts/setup
    // installs them all.
    static std::vector<std::string> MissingPrograms(const std::vector<std::string>& programs);

    XDesktop(int width, int height, bool windowManager);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;
    // Why it is not running; empty when it is.
    const std::string& error() const { return error_; }
    // ":N"
    const std::string& display() const { return display_; }

    // Runs an X program (xdotool, xwininfo, xprop) on this display; its standard output, or none when it
    // failed or took more than a minute.
    std::optional<std::string> Run(const std::string& commandLine) const;

    // The first shown window with exactly this title, waiting for it; none after a minute.
    std::optional<std::string> WaitForWindow(const std::string& title) const;
    // Where a window's inside is on the screen, and its size, as the X server has it.
    std::optional<engine::PixelRect> InsideOf(const std::string& window) const;
    // The frame the window manager put around it (none without one).
    engine::WindowBorders FrameOf(const std::string& window) const;

private:
    std::string display_, error_;
    std::unique_ptr<BackgroundProcess> server_, windowManager_;
};

}  // namespace mf::test
