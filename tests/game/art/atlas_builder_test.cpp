/*
 * Checks the two steps that turn a plan of sprites into an atlas: Pack drops unusable sprites and
 * gives the others places, and Draw paints a packed layout into a texture. A layout's sprites and
 * places are matched by index. The padding links the steps, since packing keeps it free between
 * neighbours and drawing fills half of it with copied edges. Flat coloured squares serve as
 * sprites where pixels are read, so the expected colours are exact.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/art/atlas_builder.h"
#include "tests/support/engine_fixture.h"

namespace {

using Art::AtlasBuilder;
using Art::AtlasPlan;
using Art::SpritePlan;

class AtlasBuilderTest : public mf::test::EngineTest {};

// A sprite `size` pixels square, with a flat square of `side` pixels `at` pixels in from its top left.
SpritePlan SquareSprite(std::string name, int size, float at, float side, unsigned colour) {
    SpritePlan s;
    s.name = std::move(name);
    s.width = s.height = size;
    // Captured by value, because the function runs when the atlas is drawn, after these parameters
    // are gone.
    s.draw = [at, side, colour](Art::Painter& p) {
        p.RoundRect(at, at, side, side, 0);
        p.Fill(Art::Paint::Flat(Art::Hex(colour)));
    };
    return s;
}

TEST_F(AtlasBuilderTest, PackedSpritesNeitherOverlapNorLeaveTheTexture) {
    AtlasPlan plan{"Test", {}};
    // A fixed seed gives the same 150 sizes on every run, so a failure can be repeated.
    unsigned seed = 7;
    auto next = [&seed](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        // The low eight bits are dropped because they repeat quickly in a generator of this kind.
        // Both ends are included: next(1, 300) adds 0 to 299 to 1.
        return lo + static_cast<int>((seed >> 8) % static_cast<unsigned>(hi - lo + 1));
    };
    for (int i = 0; i < 150; ++i) {
        SpritePlan s;
        s.name = std::string("s").append(std::to_string(i));
        s.width = next(1, 300);
        s.height = next(1, 200);
        // No draw function is set, as packing needs only names and sizes.
        plan.sprites.push_back(s);
    }
    const Art::AtlasLayout layout = AtlasBuilder::Pack(plan);
    ASSERT_EQ(layout.sprites.size(), 150u);
    const int pad = AtlasBuilder::kPadding;
    for (std::size_t i = 0; i < layout.sprites.size(); ++i) {
        const auto& a = layout.places[i];
        const auto& sa = layout.sprites[i];
        // Sprites at the border need half the padding as well, or their copied edges would fall
        // outside the texture.
        ASSERT_GE(a.x, pad / 2);
        ASSERT_GE(a.y, pad / 2);
        ASSERT_LE(a.x + sa.width + pad / 2, layout.width);
        ASSERT_LE(a.y + sa.height + pad / 2, layout.height);
        for (std::size_t j = i + 1; j < layout.sprites.size(); ++j) {
            const auto& b = layout.places[j];
            const auto& sb = layout.sprites[j];
            // each keeps half of the padding around it for its extruded edges
            const bool apart = a.x + sa.width + pad <= b.x || b.x + sb.width + pad <= a.x ||
                               a.y + sa.height + pad <= b.y || b.y + sb.height + pad <= a.y;
            // A gap along one axis is enough. With a padding of 4, a sprite at x 2 and 10 wide
            // needs its right neighbour to start at 16 or later, unless they are apart vertically.
            ASSERT_TRUE(apart) << sa.name << " and " << sb.name;
        }
    }
}

TEST_F(AtlasBuilderTest, RefusesRepeatedNamesAndEmptySprites) {
    AtlasPlan plan{"Test", {}};
    SpritePlan a;
    a.name = "a";
    a.width = a.height = 8;
    SpritePlan empty = a;
    empty.name = "empty";
    empty.width = 0;
    // The repeat is refused for its name alone and the last for its zero width alone, so one
    // sprite remains and each refusal logs its own message.
    plan.sprites = {a, a, empty};
    const Art::AtlasLayout layout = AtlasBuilder::Pack(plan);
    EXPECT_EQ(layout.sprites.size(), 1u);
    EXPECT_TRUE(Logged("two sprites named 'a'"));
    EXPECT_TRUE(Logged("'empty' has no size"));
}

TEST_F(AtlasBuilderTest, EdgesAreCopiedIntoThePaddingSoTilesRepeatWithoutSeams) {
    // The square covers the whole sprite, so every edge pixel is blue and so must be its copies.
    const Art::AtlasLayout layout = AtlasBuilder::Pack({"Test", {SquareSprite("tile", 16, 0, 16, 0x3366cc)}});
    const auto texture = AtlasBuilder::Draw(std::make_shared<const Art::AtlasLayout>(layout));
    const auto& at = layout.places[0];
    const engine::Color32 blue(0x33, 0x66, 0xcc, 255);
    // From one pixel outside the sprite to the last copied one; the sprite's own last column and
    // row are at offset 15.
    for (int d = 1; d <= AtlasBuilder::kPadding / 2; ++d) {
        EXPECT_EQ(texture->GetPixel(at.x - d, at.y + 5), blue);
        EXPECT_EQ(texture->GetPixel(at.x + 15 + d, at.y + 5), blue);
        EXPECT_EQ(texture->GetPixel(at.x + 5, at.y - d), blue);
        EXPECT_EQ(texture->GetPixel(at.x - d, at.y + 15 + d), blue);  // corners too
    }
}

// Sprites are drawn in place in the atlas's own pixels: what lies past their copied edges stays transparent,
// and a sprite's own transparent parts too.
TEST_F(AtlasBuilderTest, OutsideWhatItsSpritesDrawAnAtlasIsTransparent) {
    // Each square covers offsets 5 to 14 of its sprite's 20 pixels, so offset 2 is clear and
    // offset 10 is painted.
    const auto layout = std::make_shared<const Art::AtlasLayout>(AtlasBuilder::Pack(
        {"Test", {SquareSprite("dot", 20, 5, 10, 0xcc3333), SquareSprite("other", 20, 5, 10, 0x33cc33)}}));
    const auto texture = AtlasBuilder::Draw(layout);
    const engine::Color32 clear(0, 0, 0, 0);
    const auto& at = layout->places[0];
    EXPECT_EQ(texture->GetPixel(at.x + 2, at.y + 2), clear);    // the sprite's own empty corner
    EXPECT_EQ(texture->GetPixel(at.x + 10, at.y + 10).a, 255);  // its drawing
    EXPECT_EQ(texture->GetPixel(at.x - AtlasBuilder::kPadding / 2 - 1, at.y + 10),
              clear);                                                                  // past the copied edge
    EXPECT_EQ(texture->GetPixel(texture->width() - 1, texture->height() - 1), clear);  // never used
}

}  // namespace
