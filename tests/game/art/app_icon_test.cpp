#include <gtest/gtest.h>

#include "engine/render/texture2d.h"
#include "game/art/emblem_art.h"

namespace {

// Every size the desktop asks for is the same picture: a rounded tile (clear corners), the shield's gold
// star in the middle, and nothing drawn outside the box.
TEST(AppIconTest, EverySizeIsTheEmblemOnItsTile) {
    for (const int size : {16, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const auto icon = Art::DrawAppIcon(size);
        ASSERT_EQ(icon->width(), size);
        ASSERT_EQ(icon->height(), size);
        EXPECT_EQ(icon->GetPixel(0, 0).a, 0) << "the corner is rounded off";
        EXPECT_EQ(icon->GetPixel(size - 1, size - 1).a, 0);
        EXPECT_EQ(icon->GetPixel(size / 2, size * 9 / 10).a, 255) << "the tile reaches the bottom";
        if (size < 32) continue;  // the star is a few blended pixels there
        const engine::Color32 star = icon->GetPixel(size / 2, size * 208 / 512);
        EXPECT_EQ(star.a, 255);
        EXPECT_GT(star.r, 200) << "gold: " << int(star.r) << "," << int(star.g) << "," << int(star.b);
        EXPECT_LT(star.b, 120);
    }
    EXPECT_EQ(Art::DrawAppIcon(0)->width(), 1) << "a size out of range is brought into it";
}

}  // namespace
