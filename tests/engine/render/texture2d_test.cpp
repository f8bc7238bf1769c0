/*
 * Checks how a Texture2D gives up its pixel memory and gets it back. A redraw callback makes the
 * pixels releasable, the next read or write of a pixel calls it, and questions of visibility are
 * answered without it. Writing pixels ends that arrangement, because the callback knows nothing of
 * the new content. The last part feeds in pixel lists of the wrong length, which leave the texture
 * fully transparent and log a message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture2d.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color32;
using engine::Texture2D;

class Texture2DTest : public mf::test::EngineTest {};

// A 5 × 3 picture with transparent pixels here and there, some of them coloured (alpha alone decides).
std::vector<Color32> Picture() {
    // Alpha is 0 at indices 0, 4, 8 and 12 and i * 17 elsewhere, so from 17 up to 238 at index 14,
    // which still fits a byte.
    std::vector<Color32> px;
    for (int i = 0; i < 15; ++i)
        px.push_back(i % 4 == 0 ? Color32(200, 10, static_cast<std::uint8_t>(i), 0)
                                : Color32(static_cast<std::uint8_t>(i * 10), 20, 30,
                                          static_cast<std::uint8_t>(i * 17)));
    return px;
}

TEST_F(Texture2DTest, PixelsThatCanBeMadeAgainAreLetGoAndComeBackAsTheyWere) {
    int redraws = 0;
    Texture2D t("Pic", 5, 3, Picture());
    EXPECT_FALSE(t.ReleasePixels());  // nothing could make them again
    EXPECT_TRUE(t.holdsPixels());

    // The counter is captured by reference and declared before the texture, so it outlives the
    // callback that the texture holds.
    t.SetRedraw([&] {
        ++redraws;
        return Picture();
    });
    const auto version = t.version();
    ASSERT_TRUE(t.ReleasePixels());
    EXPECT_FALSE(t.holdsPixels());
    EXPECT_EQ(t.version(), version);  // nothing to upload again
    // Which pixels show is known without them; outside the texture nothing does.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(t.IsVisible(x, y), Picture()[static_cast<std::size_t>(y * 5 + x)].a != 0)
                << x << ", " << y;
    EXPECT_FALSE(t.IsVisible(-1, 0));
    EXPECT_FALSE(t.IsVisible(5, 2));
    EXPECT_EQ(redraws, 0);

    EXPECT_EQ(t.pixels(), Picture());
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(t.holdsPixels());
    // Rows are stored one after another, 5 wide, so (2, 1) is index 1 * 5 + 2 = 7.
    EXPECT_EQ(t.GetPixel(2, 1), Picture()[7]);
    EXPECT_EQ(redraws, 1);  // held until let go again
    ASSERT_TRUE(t.ReleasePixels());
    EXPECT_EQ(t.GetPixel(1, 0), Picture()[1]);
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(t.version(), version);
}

TEST_F(Texture2DTest, AChangedTextureIsNoLongerMadeAgainAndABadRedrawLeavesItTransparent) {
    Texture2D changed("Pic", 5, 3, Picture());
    changed.SetRedraw(Picture);
    ASSERT_TRUE(changed.ReleasePixels());
    changed.SetPixel(0, 0, Color32(1, 2, 3, 255));  // on the pixels made again
    EXPECT_EQ(changed.GetPixel(0, 0), Color32(1, 2, 3, 255));
    EXPECT_EQ(changed.GetPixel(1, 0), Picture()[1]);
    EXPECT_FALSE(changed.ReleasePixels());  // the redraw would lose the change
    EXPECT_TRUE(changed.IsVisible(0, 0));

    Texture2D replaced("Pic", 5, 3, Picture());
    replaced.SetRedraw(Picture);
    ASSERT_TRUE(replaced.ReleasePixels());
    ASSERT_TRUE(replaced.SetPixels(std::vector<Color32>(15, Color32(9, 9, 9, 0))));
    EXPECT_FALSE(replaced.ReleasePixels());
    // Pixel (1, 0) had alpha 17 in the first picture, so this shows that visibility follows the
    // replacement.
    EXPECT_FALSE(replaced.IsVisible(1, 0));

    Texture2D shrunk("Pic", 5, 3, Picture());
    // Four pixels cannot fill 15 places: the whole result is dropped, and not even the four opaque
    // white ones appear.
    shrunk.SetRedraw([] { return std::vector<Color32>(4, Color32(255, 255, 255, 255)); });
    ASSERT_TRUE(shrunk.ReleasePixels());
    EXPECT_EQ(shrunk.pixels(), std::vector<Color32>(15, Color32(0, 0, 0, 0)));
    EXPECT_TRUE(Logged("made again with 4 pixels for a 5 x 3 texture"));

    Texture2D wrong("Pic", 5, 3, std::vector<Color32>(3));
    EXPECT_EQ(wrong.pixels(), std::vector<Color32>(15, Color32(0, 0, 0, 0)));
    EXPECT_TRUE(Logged("3 pixels for a 5 x 3 texture"));
}

}  // namespace
