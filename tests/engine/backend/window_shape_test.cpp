/*
 * Checks the window geometry as plain arithmetic on pixel rectangles, with no window or display
 * opened. It covers the part of a window the game draws in, where a stored window goes on the
 * displays present now, how window borders enter the stored place, and the size and place of a
 * first window. Most tests are tables of inputs and exact results, so a change in rounding by one
 * pixel shows up as a failure.
 */
#include "engine/backend/window_shape.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/pixel_rect_print.h"

namespace {

using engine::PixelRect;

// Both are width over height, so the smaller number is the taller shape: 0.5625 against 0.375.
constexpr float kPortrait = 9.0f / 16.0f, kNarrowest = 9.0f / 24.0f;

// The side that is too long is cut to the nearest pixel and the rest is split evenly, the odd
// pixel going to the right or bottom. For 900 by 700 the width becomes 394 and x is (900 - 394) /
// 2 = 253; at 541 by 960 the one spare pixel leaves x at 0.
TEST(WindowShapeTest, AWindowWiderThanTheGameGetsAColumnAndOneFarNarrowerABand) {
    const struct {
        const char* window;
        int width, height;
        float widest;
        PixelRect area;
        // Zero sets no limit, as it does for the widest shape, so rows without this value never
        // get a band.
        float tallest = 0;
    } cases[] = {
        {"the game's own shape", 540, 960, kPortrait, {0, 0, 540, 960}},
        {"landscape", 900, 700, kPortrait, {253, 0, 394, 700}},  // 700 × 9 / 16 = 393.75
        {"square", 800, 800, kPortrait, {175, 0, 450, 800}},
        {"a hair wider than the game", 541, 960, kPortrait, {0, 0, 540, 960}},
        {"narrower: taller than the game", 400, 960, kPortrait, {0, 0, 400, 960}},
        {"a wide strip", 3000, 16, kPortrait, {1495, 0, 9, 16}},
        {"any shape allowed", 900, 700, 0, {0, 0, 900, 700}},
        {"narrower, within the narrowest shape", 300, 800, kPortrait, {0, 0, 300, 800}, kNarrowest},
        {"narrower than the narrowest shape: a band", 300, 1000, kPortrait, {0, 100, 300, 800}, kNarrowest},
        {"a tall strip", 16, 3000, kPortrait, {0, 1478, 16, 43}, kNarrowest},  // 16 × 24 / 9 = 42.7
        {"wider than the game, a narrowest shape given", 900, 700, kPortrait, {253, 0, 394, 700}, kNarrowest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const PixelRect area = engine::FitScreenArea(c.width, c.height, c.widest, c.tallest);
        EXPECT_EQ(area, c.area);
    }
}

// A window is first shrunk to its display where it is larger, then moved just far enough to fit.
// At x 1800 and 540 wide it moves to 1920 - 540 = 1380. Across both displays, 220 of its 900
// columns lie on the left and 680 on the right, so it goes to x 1920. One that overlaps no display
// is centred on the first in the list, and an empty list leaves it unchanged.
TEST(WindowShapeTest, AStoredWindowIsKeptWhollyOnTheDisplayItOverlapsMost) {
    const PixelRect left{0, 0, 1920, 1050}, right{1920, 0, 1280, 1000};  // usable parts, task bar below
    const struct {
        const char* what;
        PixelRect window;
        std::vector<PixelRect> displays;
        PixelRect kept;
    } cases[] = {
        {"on the display", {100, 60, 540, 960}, {left}, {100, 60, 540, 960}},
        {"touching every edge", {0, 0, 1920, 1050}, {left}, {0, 0, 1920, 1050}},
        {"partly off the right edge", {1800, 60, 540, 960}, {left}, {1380, 60, 540, 960}},
        {"its top above the display", {100, -30, 540, 960}, {left}, {100, 0, 540, 960}},
        {"its bottom under the task bar", {100, 1040, 540, 960}, {left}, {100, 90, 540, 960}},
        {"only a sliver of it on the display", {-520, 60, 540, 960}, {left}, {0, 60, 540, 960}},
        {"on a second display", {2000, 20, 900, 700}, {left, right}, {2000, 20, 900, 700}},
        {"across both, more on the second", {1700, 20, 900, 700}, {left, right}, {1920, 20, 900, 700}},
        {"below the second display's shorter height", {2000, 900, 900, 700}, {left, right}, {2000, 300, 900, 700}},
        {"on a second display that is gone: centred on the first", {2000, 20, 900, 700}, {left}, {510, 175, 900, 700}},
        {"taller than a display made smaller", {100, 0, 540, 1400}, {left}, {100, 0, 540, 1050}},
        {"far away and larger than the first display", {90000, 90000, 3000, 2000}, {left, right}, {0, 0, 1920, 1050}},
        {"a display with its task bar on the left", {10, 50, 540, 960}, {{64, 0, 1856, 1080}}, {64, 50, 540, 960}},
        {"no display known", {-5000, 7, 540, 960}, {}, {-5000, 7, 540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::KeepOnDisplay(c.window, c.displays), c.kept);
    }
}

// What a window manager that places a new window by its frame's corner does (openbox, and the ICCCM's
// default gravity), against what SDL reports: the inside.
PixelRect OpenedInsideUnderAWindowManager(PixelRect askedCorner, engine::WindowBorders b) {
    return {askedCorner.x + b.left, askedCorner.y + b.top, askedCorner.width, askedCorner.height};
}

// What is stored must be the frame's corner with the inside's size, because the window manager
// adds the borders again at each start. Storing the inside's corner would shift the window by one
// border every run; ten rounds make such a drift plain. The starting place lies well within the
// display, so KeepOnDisplay has nothing to correct.
TEST(WindowShapeTest, AStoredPlaceOpensTheWindowWhereItWasRunAfterRun) {
    const engine::WindowBorders openbox{20, 1, 5, 1}, none{};
    for (const engine::WindowBorders& b : {openbox, none}) {
        SCOPED_TRACE(b.top);
        const PixelRect display{0, 0, 1920, 1080};
        PixelRect inside{691, 100, 540, 960};
        const PixelRect first = inside;
        for (int start = 0; start < 10; ++start) {
            const PixelRect stored = engine::FramePlace(inside, b);
            EXPECT_EQ(engine::FrameAround(inside, b).x, stored.x);
            EXPECT_EQ(engine::InsideOf(engine::FrameAround(inside, b), b), inside);
            inside = OpenedInsideUnderAWindowManager(engine::KeepOnDisplay(stored, {display}), b);
        }
        EXPECT_EQ(inside, first) << "the window moved over ten starts";
    }
}

// The top 40 pixels of the display are kept free and the window is centred in what remains. With
// 1050 lines, 40 + (1050 - 40 - 960) / 2 gives y 65. With 740 lines, 700 remain, and 700 × 9 / 16
// = 393.75 is cut down to 393, not rounded up.
TEST(WindowShapeTest, AFirstWindowFitsItsDisplayInTheGamesShape) {
    const struct {
        const char* what;
        std::vector<PixelRect> displays;
        PixelRect opens;
    } cases[] = {
        {"room to spare: centred, below the title bar's room", {{0, 0, 1920, 1050}}, {690, 65, 540, 960}},
        {"a laptop's 768 pixels: smaller, 9:16 still", {{0, 0, 1366, 740}}, {486, 40, 393, 700}},
        {"a display beside another: the first one", {{1920, 0, 1280, 1000}, {0, 0, 1920, 1050}}, {2290, 40, 540, 960}},
        {"narrower than the window", {{0, 0, 400, 2000}}, {0, 664, 400, 711}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::PlaceNewWindow(540, 960, c.displays), c.opens);
    }
    // Without a display only the size is promised; the position is left unchecked.
    const PixelRect unknown = engine::PlaceNewWindow(540, 960, {});
    EXPECT_EQ(unknown.width, 540);
    EXPECT_EQ(unknown.height, 960);
}

// The target is 85 % of the height left after the same 40 pixels: (1400 - 40) × 0.85 = 1156, and
// 650 wide. At 1050 lines that would be 858, less than the 960 asked for, so the asked size
// stands. A 700 pixel wide display caps the width, and the height follows as 700 × 16 / 9 = 1244.
TEST(WindowShapeTest, AFirstWindowGrowsOnALargeDisplayToMostOfItsHeight) {
    const struct {
        const char* what;
        std::vector<PixelRect> displays;
        int width, height;
    } cases[] = {
        {"a 1080-line display: 85 % would be smaller, so as asked", {{0, 0, 1920, 1050}}, 540, 960},
        {"a 1440-line display", {{0, 0, 2560, 1400}}, 650, 1156},
        {"a 2160-line display", {{0, 0, 3840, 2120}}, 994, 1768},
        {"tall but narrow: the width stops it", {{0, 0, 700, 3000}}, 700, 1244},
        {"no display known", {}, 540, 960},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect grown = engine::GrownFirstWindow(540, 960, c.displays);
        EXPECT_EQ(grown.width, c.width);
        EXPECT_EQ(grown.height, c.height);
        // The tolerance leaves room for sides cut to whole pixels: 650 / 1156 is 0.5623, not
        // 0.5625.
        EXPECT_NEAR(static_cast<double>(grown.width) / grown.height, 540.0 / 960, 0.003) << "the game's shape";
    }
}

}  // namespace
