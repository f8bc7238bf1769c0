#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "app/window_place.h"
#include "engine/backend/window_shape.h"
#include "tests/support/pixel_rect_print.h"
#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PixelRect;

TEST(WindowPlaceTest, AStoredPlaceReadsBackAndAnythingElseIsNoPlace) {
    for (const PixelRect& place : {PixelRect{120, 80, 900, 700}, PixelRect{-1900, -40, 16, 16384}}) {
        EXPECT_EQ(ParseWindowPlace(WindowPlaceText(place)), place);
    }
    EXPECT_EQ(WindowPlaceText({120, -40, 900, 700}), "900x700 at 120,-40");
    const char* notPlaces[] = {
        "",
        "huge",
        "900x700",                   // no corner
        "900x700 at 120",            // half a corner
        "900x700 at 120,",           // half a corner
        "900x700 at ,80",            // half a corner
        "900x700 at 120,80,5",       // a third number
        "900x700 at 1e3,80",         // not whole points
        "900x700 at 120, 80",        // a space inside the corner
        "900x700 at 100001,80",      // beyond any desktop
        "900x700 at -2147483648,0",  // the least int
        "0x0 at 120,80",             // no window is that small
        "15x700 at 120,80",          // smaller than a window opens
        "900x16385 at 120,80",       // larger than a window opens
        "-900x700 at 120,80",        // a sign in the size
        "900x700x2 at 120,80",       // a third size
        "900x99999999999 at 1,2",    // beyond an int
        "900x700 at 120,80 ",        // something after it
    };
    for (const char* text : notPlaces)
        EXPECT_EQ(ParseWindowPlace(text), std::nullopt) << "'" << text << "'";
}

// The data folder's plain preferences, as the game writes them.
std::string ReadPrefs(const fs::path& data) {
    std::ifstream in(data / "prefs.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window's place as the last run stored it; "" when none.
std::string StoredPlace(const fs::path& data) {
    const std::string prefs = ReadPrefs(data), key = "s\twindow.place\t";
    const std::size_t at = prefs.find(key);
    if (at == std::string::npos) return "";
    const std::size_t start = at + key.size();
    return prefs.substr(start, prefs.find('\n', start) - start);
}

// The display the game sees on SDL's offscreen driver, its usable part.
PixelRect OffscreenDisplay() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect r{};
    EXPECT_EQ(SDL_GetDisplayUsableBounds(0, &r), 0) << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return {r.x, r.y, r.w, r.h};
}

void StorePlace(const fs::path& data, const std::string& place) {
    std::ofstream(data / "prefs.txt") << "s\tplayer.note\tkeep me\ns\twindow.place\t" << place << "\n";
}

// Windowed runs (SDL's offscreen driver, a short run of frames): each leaves the window's place in the data
// folder, and the next opens there, or somewhere sane when what is stored is no use.
TEST(WindowPlaceTest, TheWindowOpensWhereTheLastRunLeftIt) {
    mf::test::TempDir dir;
    const fs::path data = dir.path() / "data";
    auto run = [&](const std::string& args) {
        return mf::test::RunGameBinary(dir.path(),
                                       "--data-dir " + mf::test::Quoted(data) + " --frames 20 " + args,
                                       "SDL_VIDEODRIVER=offscreen");
    };

    // A window of the command line's size opens in the middle of the display, as large as it fits.
    const PixelRect display = OffscreenDisplay();
    const mf::test::GameRun first = run("--window 900x700");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(ParseWindowPlace(StoredPlace(data)), engine::PlaceNewWindow(900, 700, {display})) << ReadPrefs(data);
    // Nor smaller than the game is played in, said so.
    const mf::test::GameRun tiny = run("--window 200x150");
    ASSERT_EQ(tiny.status, 0) << tiny.err;
    EXPECT_EQ(ParseWindowPlace(StoredPlace(data)), engine::PlaceNewWindow(300, 534, {display})) << ReadPrefs(data);
    EXPECT_NE(tiny.err.find("the window opens at 300x534, the smallest the game is played in"), std::string::npos)
        << tiny.err;
    const std::string middleOfTheDisplay = WindowPlaceText(engine::KeepOnDisplay({90000, 20, 700, 600}, {display}));
    // Its right side past the display's edge: moved in, as far as it must.
    const std::string pastTheRightEdge =
        WindowPlaceText({display.x + display.width - 700, display.y + 20, 700, 600});

    const struct {
        std::string stored;
        std::string opens;  // the place stored after the run, or the start of it
        const char* told;   // on standard error
    } cases[] = {
        {"700x600 at 10,20", "700x600 at 10,20", nullptr},
        {"700x600 at 90000,20", middleOfTheDisplay, nullptr},  // a display that is no longer there
        {"700x600 at " + std::to_string(display.x + display.width - 300) + ",20", pastTheRightEdge, nullptr},
        {"200x150 at 10,20", "300x534 at 10,20", nullptr},  // smaller than the game is played in
        // The default window, as on a first start.
        {"huge", WindowPlaceText(engine::PlaceNewWindow(540, 960, {display})),
         "mergefront: the window's remembered place 'huge' (window.place in prefs.txt of the data folder) is "
         "not a size and position like 540x960 at 100,50; the window opens at 540x960"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StorePlace(data, c.stored);
        const mf::test::GameRun next = run("");
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(StoredPlace(data).rfind(c.opens, 0), 0u) << StoredPlace(data);
        EXPECT_NE(ReadPrefs(data).find("s\tplayer.note\tkeep me\n"), std::string::npos)
            << "nothing else is lost";
        if (c.told)
            EXPECT_NE(next.err.find(c.told), std::string::npos) << next.err;
        else
            EXPECT_EQ(next.err.find("remembered place"), std::string::npos) << next.err;
    }
}

}  // namespace
