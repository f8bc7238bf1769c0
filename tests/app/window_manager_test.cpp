// The game's window under a real window manager (openbox on the test's own Xvfb): where the player leaves
// it is where the next start opens it, frame and all, and a place that would hang off the screen is moved
// onto it. Xvfb alone is no test of this: without a window manager there is no frame to get wrong.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/window_place.h"
#include "engine/backend/window_shape.h"
#include "tests/app/pixel_rect_print.h"
#include "tests/support/x_desktop.h"
#include "tests/support/background_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PixelRect;
using mf::test::XDesktop;

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<std::string> missing = XDesktop::MissingPrograms({"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"});
        if (!missing.empty()) {
            std::string names;
            for (const std::string& m : missing) names += " " + m;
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
        ASSERT_TRUE(desktop->Run("xdotool windowactivate --sync " + *window + " key --clearmodifiers alt+F4"));
        EXPECT_EQ(game.Wait(), 0) << game.err();
    }

    // Where the window's inside is once the window manager has framed it and the game has settled it.
    PixelRect Inside(const std::string& window) {
        for (int i = 0; i < 200 && desktop->FrameOf(window) == engine::WindowBorders{}; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The game's own correction, if any, is made on its first frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return desktop->InsideOf(window).value_or(PixelRect{});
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

bool Near(const PixelRect& a, const PixelRect& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && a.width == b.width && a.height == b.height;
}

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
        Start([&](const std::string& window) { opened = Inside(window); });
        EXPECT_PRED2(Near, opened, put) << "opened at " << WindowPlaceText(opened);
        EXPECT_EQ(StoredPlace(), stored);
    }
}

TEST_F(WindowManagerTest, AStoredPlaceThatHangsOffTheScreenIsMovedWhollyOnIt) {
    const struct {
        const char* stored;
    } cases[] = {{"540x960 at 1700,500"}, {"540x960 at -300,-200"}, {"700x1200 at 100,100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        fs::create_directories(data);
        std::ofstream(data / "prefs.txt") << "s\twindow.place\t" << c.stored << "\n";
        Start([&](const std::string& window) {
            const PixelRect inside = Inside(window);
            const PixelRect frame = engine::FrameAround(inside, desktop->FrameOf(window));
            EXPECT_GE(frame.x, 0);
            EXPECT_GE(frame.y, 0);
            EXPECT_LE(frame.x + frame.width, kScreenWidth);
            EXPECT_LE(frame.y + frame.height, kScreenHeight);
            EXPECT_GT(frame.height, inside.height) << "openbox drew no frame";
        });
        // And stays there.
        const std::string kept = StoredPlace();
        Start([](const std::string&) {});
        EXPECT_EQ(StoredPlace(), kept);
    }
}

}  // namespace
