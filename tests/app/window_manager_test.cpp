// The game's window under a real window manager (openbox on the test's own Xvfb): where the player leaves
// it is where the next start opens it, frame and all, and a place that would hang off the screen is moved
// onto it. Xvfb alone is no test of this: without a window manager there is no frame to get wrong.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/window_place.h"
#include "engine/backend/window_shape.h"
#include "tests/support/background_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/pixel_rect_print.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_desktop.h"

namespace {

namespace fs = std::filesystem;
using engine::PixelRect;
using mf::test::XDesktop;

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

bool OnScreen(const PixelRect& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= kScreenWidth && r.y + r.height <= kScreenHeight;
}

bool Near(const PixelRect& a, const PixelRect& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && a.width == b.width && a.height == b.height;
}

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<std::string> missing =
            XDesktop::MissingPrograms({"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"});
        if (!missing.empty()) {
            std::string names;
            for (const std::string& m : missing)
                names += " " + m;
            GTEST_SKIP() << "not installed:" << names << " (scripts/setup installs them)";
        }
        desktop = std::make_unique<XDesktop>(kScreenWidth, kScreenHeight, true);
        ASSERT_EQ(desktop->error(), "");
    }

    // One start of the game on the data folder: its window as it shows, then `whileOpen`, then closed the
    // way a player closes it (Alt+F4: the window manager's close, as its title bar's button).
    template <class WhileOpen>
    void Start(WhileOpen whileOpen) {
        mf::test::BackgroundProcess game(
            "/usr/bin/env", {"DISPLAY=" + desktop->display(), "ASAN_OPTIONS=detect_leaks=0", MF_GAME_BINARY,
                             "--data-dir", data.string(), "--renderer", "software"});
        const auto window = desktop->WaitForWindow("Mergefront");
        ASSERT_TRUE(window) << game.err();
        whileOpen(*window);
        Close(*window);
        EXPECT_EQ(game.Wait(), 0) << game.err();
    }

    // Alt+F4 as the player presses it, and again while the window is still there after a while: on a busy
    // machine a key pressed while the window manager is still giving the window its focus can miss it.
    void Close(const std::string& window) {
        for (int attempt = 0; attempt < 10 && desktop->InsideOf(window); ++attempt) {
            desktop->Run("xdotool windowactivate --sync " + window + " key --clearmodifiers alt+F4");
            for (int i = 0; i < 50 && desktop->InsideOf(window); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    // Where the window's inside is once `settled` holds for it and its frame, or as it is after 20 s: the
    // window manager frames the window as it shows, and the game looks at it again on its first frames,
    // which a loaded machine may take a while to reach.
    template <class Settled>
    PixelRect Inside(const std::string& window, Settled settled) {
        PixelRect inside;
        for (int i = 0; i < 400; ++i) {
            inside = desktop->InsideOf(window).value_or(PixelRect{});
            const engine::WindowBorders frame = desktop->FrameOf(window);
            if (frame != engine::WindowBorders{} && settled(inside, frame)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return inside;
    }
    PixelRect Inside(const std::string& window) {
        return Inside(window, [](const PixelRect&, const engine::WindowBorders&) { return true; });
    }

    std::string StoredPlace() const {
        const std::string prefs = mf::test::FileBytes(data / "prefs.txt"), key = "s\twindow.place\t";
        const std::size_t at = prefs.find(key);
        if (at == std::string::npos) return "";
        return prefs.substr(at + key.size(), prefs.find('\n', at + key.size()) - at - key.size());
    }

    std::unique_ptr<XDesktop> desktop;
    mf::test::TempDir dir;
    fs::path data = dir.path() / "data";
};

TEST_F(WindowManagerTest, TenStartsLeaveTheWindowWhereThePlayerPutIt) {
    // The player moves the first window and makes it larger.
    PixelRect put;
    Start([&](const std::string& window) {
        Inside(window);
        ASSERT_TRUE(desktop->Run("xdotool windowsize --sync " + window + " 600 900"));
        ASSERT_TRUE(desktop->Run("xdotool windowmove --sync " + window + " 300 40"));
        put = Inside(window);
    });
    ASSERT_EQ(put.width, 600);
    const std::string stored = StoredPlace();
    for (int start = 2; start <= 10; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        PixelRect opened;
        Start([&](const std::string& window) {
            opened = Inside(window, [&](const PixelRect& inside, const engine::WindowBorders&) {
                return Near(inside, put);
            });
        });
        EXPECT_PRED2(Near, opened, put) << "opened at " << WindowPlaceText(opened);
        EXPECT_EQ(StoredPlace(), stored);
    }
}

TEST_F(WindowManagerTest, AStoredPlaceThatHangsOffTheScreenIsMovedWhollyOnIt) {
    // Off the right and bottom edges, above and left of the screen, taller than the screen.
    for (const char* stored : {"540x960 at 1700,500", "540x960 at -300,-200", "700x1200 at 100,100"}) {
        SCOPED_TRACE(stored);
        fs::create_directories(data);
        std::ofstream(data / "prefs.txt") << "s\twindow.place\t" << stored << "\n";
        Start([&](const std::string& window) {
            const PixelRect inside = Inside(window, [](const PixelRect& in, const engine::WindowBorders& b) {
                return OnScreen(engine::FrameAround(in, b));
            });
            const PixelRect frame = engine::FrameAround(inside, desktop->FrameOf(window));
            EXPECT_TRUE(OnScreen(frame)) << "the frame at " << WindowPlaceText(frame);
            EXPECT_GT(frame.height, inside.height) << "openbox drew no frame";
        });
        // And stays there.
        const std::string kept = StoredPlace();
        Start([](const std::string&) {});
        EXPECT_EQ(StoredPlace(), kept);
    }
}

}  // namespace
