/*
 * Starts an X server and, if asked, a window manager as child processes, and questions them
 * through command-line tools. The constructor waits until each is ready, or leaves the reason in
 * error_, so error() is to be looked at before anything else. All queries go through Run, which
 * puts display_ before a shell command; the window functions then pick numbers out of the text it
 * returns. The window ids they take are those WaitForWindow gives.
 */
#include "tests/support/x_desktop.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace mf::test {
namespace {
namespace fs = std::filesystem;

// Looks through PATH in order, as a shell would, but skips empty entries and takes any regular
// file without asking whether it can be executed.
std::optional<fs::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir) / name;
        // With an error code, a folder that cannot be read counts as "not here" and does not
        // throw.
        std::error_code ec;
        if (!dir.empty() && fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

// The number after `label` in xwininfo's report.
std::optional<int> Field(const std::string& report, const std::string& label) {
    const std::size_t at = report.find(label);
    if (at == std::string::npos) return std::nullopt;
    // atoi skips the blanks after the label and stops behind the digits, so "Width: 540" gives
    // 540.
    return std::atoi(report.c_str() + at + label.size());
}
}  // namespace

std::vector<std::string> XDesktop::MissingPrograms(const std::vector<std::string>& programs) {
    std::vector<std::string> missing;
    for (const std::string& name : programs)
        if (!FindProgram(name)) missing.push_back(name);
    return missing;
}

// The shell is replaced by Xvfb through exec, so the destructor's SIGTERM reaches the server
// itself and not a shell around it. The scratch folder goes when the constructor returns; by then
// the display number has been read.
XDesktop::XDesktop(int width, int height, bool windowManager) {
    TempDir scratch("mf-xvfb");
    const fs::path number = scratch.path() / "display";
    // The server writes the display it took to file descriptor 3 once it listens.
    server_ = std::make_unique<BackgroundProcess>(
        "/bin/sh", std::vector<std::string>{"-c", "exec Xvfb -displayfd 3 -nolisten tcp -screen 0 " +
                                                      std::to_string(width) + "x" + std::to_string(height) +
                                                      "x24 3>'" + number.string() + "'"});
    // Up to 1000 rounds of 10 ms, about ten seconds. The number counts only once its line break is
    // there, since a file read too early could hold just a part of it: "99\n" becomes ":99".
    for (int i = 0; i < 1000 && display_.empty(); ++i) {
        const std::string text = FileBytes(number);
        if (text.find('\n') != std::string::npos)
            display_ = ":" + text.substr(0, text.find('\n'));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (display_.empty()) {
        error_ = "Xvfb did not start: " + server_->err();
        return;
    }
    if (!windowManager) return;
    // Openbox must be on the PATH here, which MissingPrograms tells beforehand. Going through env
    // sets DISPLAY for this one process and leaves the test's own environment alone.
    windowManager_ = std::make_unique<BackgroundProcess>(
        "/usr/bin/env", std::vector<std::string>{"DISPLAY=" + display_, FindProgram("openbox")->string()});
    // Running once it has claimed the screen: the root window names the manager's own window.
    for (int i = 0; i < 1000; ++i) {
        // A failed xprop reads as empty text and is simply tried again.
        if (Run("xprop -root _NET_SUPPORTING_WM_CHECK").value_or("").find("window id") != std::string::npos)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    error_ = "openbox did not take the screen: " + windowManager_->err();
}

// The window manager goes first, because it is a client of the server and would lose its
// connection the other way round. It is null on a desktop without one.
XDesktop::~XDesktop() {
    // Asked to end, not killed: the server then takes its lock and socket away with it.
    for (auto* process : {windowManager_.get(), server_.get()})
        if (process) {
            process->Signal(SIGTERM);
            process->Wait();
        }
}

// The line is read by a shell, so callers quote their own arguments. Error output is dropped, and
// a program stopped by timeout gives a non-zero status, hence no result.
std::optional<std::string> XDesktop::Run(const std::string& commandLine) const {
    const std::string command = "DISPLAY=" + display_ + " timeout 60 " + commandLine + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[512];
    // Read to the end before pclose, or a program with much to say could block on a full pipe.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    if (::pclose(pipe) != 0) return std::nullopt;
    return out;
}

std::optional<std::string> XDesktop::WaitForWindow(const std::string& title) const {
    // The anchors make the pattern cover the whole title; characters special in a regular
    // expression keep their meaning. --sync waits for a match, and Run's minute bounds that wait.
    const auto found = Run("xdotool search --sync --onlyvisible --name '^" + title + "$'");
    if (!found || found->empty()) return std::nullopt;
    // xdotool prints one id a line, and the first is taken.
    return found->substr(0, found->find('\n'));
}

std::optional<engine::PixelRect> XDesktop::InsideOf(const std::string& window) const {
    const auto report = Run("xwininfo -id " + window);
    if (!report) return std::nullopt;
    const auto x = Field(*report, "Absolute upper-left X:"), y = Field(*report, "Absolute upper-left Y:");
    const auto w = Field(*report, "Width:"), h = Field(*report, "Height:");
    // All four numbers or nothing, so that no caller gets a half-filled place.
    if (!x || !y || !w || !h) return std::nullopt;
    return engine::PixelRect{*x, *y, *w, *h};
}

engine::WindowBorders XDesktop::FrameOf(const std::string& window) const {
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5": left, right, top, bottom.
    const std::string report = Run("xprop -id " + window + " _NET_FRAME_EXTENTS").value_or("");
    engine::WindowBorders b;
    // Fewer than four numbers, as when the property is not set, give empty borders and not the few
    // already written to b. In the example above, the frame adds 2 pixels to the width and 25 to
    // the height.
    if (std::sscanf(report.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &b.left, &b.right,
                    &b.top, &b.bottom) != 4)
        return {};
    return b;
}

}  // namespace mf::test
