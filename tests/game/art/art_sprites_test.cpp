/*
 * Builds the art atlases and checks them by lookup and by pixel: the wanted names resolve to
 * regions with something drawn in them, colours survive the conversion from Cairo, and pixels that
 * were let go are drawn again unchanged. The fixture's constructor does the building, so a test
 * starts with Atlas to fetch an atlas by name and goes on to PixelsOf for a sprite's colours. The
 * tests that call Restart look their atlases up again afterwards and expect them to be rebuilt
 * from the tables then in reach.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "game/art/art.h"
#include "game/art/atlas_builder.h"
#include "game/config/csv/csv_helper.h"
#include "game/config/records/enemy.h"
#include "game/config/records/soldier.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::SpriteAtlas;
using engine::Texture2D;

class ArtSpritesTest : public mf::test::EngineTest {
protected:
    // The base class is constructed first, so the engine fixture is in place before the art is
    // built.
    ArtSpritesTest() { Art::BuildAll(); }

    // AtlasPath turns the bare name into the resource path; the atlas's texture is found under the
    // bare name itself.
    static SpriteAtlas* Atlas(const std::string& name) {
        return engine::Resources::LoadAsset<SpriteAtlas>(Art::AtlasPath(name));
    }

    // The sprite's pixels in its texture; its rectangle counts rows from the bottom, the texture from the
    // top.
    static std::vector<engine::Color32> PixelsOf(const engine::Sprite& s) {
        const Texture2D* t = Texture2D::Find(s.textureName());
        std::vector<engine::Color32> out;
        // A missing texture gives no pixels, so the test of the names counts zero visible ones and
        // fails at its threshold.
        if (!t) return out;
        const engine::Rect r = s.rect();
        const int x0 = static_cast<int>(r.x), w = static_cast<int>(r.width), h = static_cast<int>(r.height);
        // In a texture 100 rows high, a sprite at y 10 with height 20 starts at row 100 - 10 - 20
        // = 70 from the top and ends at row 89.
        const int top = t->height() - static_cast<int>(r.y) - h;
        for (int y = top; y < top + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                out.push_back(t->GetPixel(x, y));
        return out;
    }
};

// The names the battle, the board and the interface ask for (the Art section of docs/content.md).
TEST_F(ArtSpritesTest, EveryNameTheGameAsksForIsADrawnRegionOfItsAtlas) {
    // Pairs of atlas and sprite name, gathered from the tables and the lists below and then
    // checked in one loop.
    std::vector<std::pair<std::string, std::string>> wanted;
    // every kind of the game's tables has its figure, and every soldier kind its head for the cards
    const auto soldierTable = engine::Resources::LoadText(Art::kSoldierTable);
    const auto enemyTable = engine::Resources::LoadText(Art::kEnemyTable);
    // Without this and the two checks for empty tables, the loops over the kinds would add no
    // names and the test would pass without looking at a single figure.
    ASSERT_TRUE(soldierTable && enemyTable)
        << "the game's tables are not under " << engine::Resources::root();
    const auto soldiers = CsvHandle::CsvHelper::ReadContent<Soldier>(*soldierTable);
    const auto enemies = CsvHandle::CsvHelper::ReadContent<Enemy>(*enemyTable);
    ASSERT_FALSE(soldiers.empty());
    ASSERT_FALSE(enemies.empty());
    for (const Soldier& s : soldiers) {
        wanted.push_back({Art::kWorldAtlas, s.Name});
        wanted.push_back({Art::kHeadsAtlas, s.Name});
    }
    for (const Enemy& e : enemies)
        wanted.push_back({Art::kWorldAtlas, e.Name});
    for (const char* n :
         {"Arrow",       "BombBall",  "FireBall", "IceBall", "HitSpark", "Explosion", "LandingPuff",
          "CollectGlow", "FireBurst", "IceBurst", "Spark",   "Sparkle",  "Flare",     "Smoke",
          "Ember",       "Snowflake", "Ring",     "Shadow",  "BarBg",    "BarFill",   "BarFillEnemy",
          "BarTrail",    "Coin",      "Gem",      "Gate",    "GateDoor"})
        wanted.push_back({Art::kWorldAtlas, n});
    // Names are joined with an underscore: "Desert" and "Corner" give "Desert_Corner". The path
    // and ground pieces belong to the ground atlas, the props to the world atlas.
    for (const char* arena : {"PlainOfWar", "FrostGarden", "Desert"}) {
        for (const char* piece : {"Ground", "Straight", "Corner", "Tile", "End"})
            wanted.push_back({Art::kGroundAtlas, std::string(arena) + "_" + piece});
        for (const char* piece : {"Tree", "Rock", "Bush", "Decor"})
            wanted.push_back({Art::kWorldAtlas, std::string(arena) + "_" + piece});
    }
    for (const char* n : {"Cell", "CellHighlight", "RangeCircle"})
        wanted.push_back({Art::kGroundAtlas, n});
    for (const char* n : {"1", "2", "3", "4"})
        wanted.push_back({Art::kStarsAtlas, n});
    for (const char* n : {"Coins", "Gems", "Trophy", "Defeat"})
        wanted.push_back({Art::kSharedAtlas, n});
    for (const char* n : {"Panel",
                          "PanelDark",
                          "Ribbon",
                          "RibbonBlue",
                          "ButtonGreen",
                          "ButtonBlue",
                          "ButtonRed",
                          "ButtonGrey",
                          "ButtonYellow",
                          "ButtonRound",
                          "ButtonRoundGrey",
                          "ButtonRoundGold",
                          "White",
                          "Glow",
                          "Dot",
                          "IconPlay",
                          "IconRecruit",
                          "ChestPlain",
                          "ChestFull",
                          "IconSpeedOn",
                          "IconSpeedOff",
                          "IconUpgrade",
                          "IconExchange",
                          "IconClose",
                          "IconSound",
                          "IconSoundOff",
                          "IconMusic",
                          "IconMusicOff",
                          "IconStar",
                          "IconLock",
                          "IconSettings",
                          "IconVideo",
                          "Spinner",
                          "IconHome",
                          "IconCheck",
                          "BossTag",
                          "Coin",
                          "Gem",
                          "CoinBar",
                          "ProgressBg",
                          "ProgressFill",
                          "ProgressFillGreen",
                          "NodePassed",
                          "NodeCurrent",
                          "NodeLocked",
                          "Shield",
                          "SwordLeft",
                          "SwordRight",
                          "CardBack",
                          "CardFront",
                          "LightRays",
                          "StarEmpty",
                          "StarFull",
                          "GuideHand",
                          "GuideRipple"})
        wanted.push_back({Art::kUiAtlas, n});

    for (const auto& [atlasName, spriteName] : wanted) {
        SCOPED_TRACE(atlasName + "/" + spriteName);
        SpriteAtlas* atlas = Atlas(atlasName);
        // A missing atlas or sprite ends the test at the first such name, since the lines below
        // dereference both; the region checks only record a failure and let the loop go on.
        ASSERT_NE(atlas, nullptr);
        const engine::Sprite* s = atlas->GetSprite(spriteName);
        ASSERT_NE(s, nullptr);
        const engine::Rect r = s->rect();
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        // xMax and yMax are the far edges, not the last pixels, so a region may end exactly at the
        // texture's size.
        EXPECT_LE(r.xMax(), atlas->textureWidth());
        EXPECT_LE(r.yMax(), atlas->textureHeight());
        int visible = 0;
        for (const auto& c : PixelsOf(*s))
            visible += c.a > 0;
        // More than one pixel in fifty must have some alpha: a region of 100 × 50 needs over 5000
        // / 50 = 100 of them.
        EXPECT_GT(visible, r.width * r.height / 50) << "the region is (nearly) empty";
    }
    EXPECT_FALSE(Logged("error"));
}

TEST_F(ArtSpritesTest, SpriteRectanglesCountRowsFromTheBottomOfTheTexture) {
    // "White" is opaque white throughout; read through the engine's convention it must be exactly that.
    const engine::Sprite* white = Atlas(Art::kUiAtlas)->GetSprite("White");
    ASSERT_NE(white, nullptr);
    // Exact equality leaves no room for rounding either: opaque white must come through the
    // drawing and conversion unchanged.
    for (const auto& c : PixelsOf(*white))
        ASSERT_EQ(c, engine::Color32(255, 255, 255, 255));
}

TEST_F(ArtSpritesTest, HalfTransparentPixelsKeepTheirColour) {
    // Straight from Cairo: a half-transparent orange stays orange.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 2);
    cairo_t* cr = cairo_create(surface);
    // Cairo stores colour multiplied by alpha, so this is held as roughly red 128, green 64, alpha
    // 128. Dividing by alpha gives back red 255 and green near 128, with a step of tolerance for
    // the rounding.
    cairo_set_source_rgba(cr, 1, 0.5, 0, 0.5);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Flushing finishes pending drawing, so the bytes read directly from the surface are complete.
    cairo_surface_flush(surface);
    // The bytes belong to the surface, so they are converted before it is destroyed. The stride is
    // the length of a row in bytes, which Cairo may make longer than the pixels need.
    const auto pixels = Art::AtlasBuilder::Unpremultiply(cairo_image_surface_get_data(surface), 4, 2,
                                                         cairo_image_surface_get_stride(surface));
    cairo_surface_destroy(surface);
    ASSERT_EQ(pixels.size(), 8u);
    for (const auto& c : pixels) {
        EXPECT_EQ(c.r, 255);
        EXPECT_NEAR(c.g, 128, 1);
        EXPECT_EQ(c.b, 0);
        EXPECT_NEAR(c.a, 128, 1);
    }

    // And in a drawn sprite: the white glow fades out in alpha only, never towards grey.
    const engine::Sprite* glow = Atlas(Art::kUiAtlas)->GetSprite("Glow");
    ASSERT_NE(glow, nullptr);
    int faint = 0;
    for (const auto& c : PixelsOf(*glow)) {
        // Clear pixels have no colour to recover, and opaque ones were never scaled by their
        // alpha.
        if (c.a == 0 || c.a == 255) continue;
        // At alpha 16 one stored step is worth about 255 / 16, or 16 levels of colour, which is
        // roughly the gap between pure white and the floor of 240.
        if (c.a >= 16) {  // below that, 8 bits of premultiplied colour cannot say much
            ++faint;
            EXPECT_GE(c.r, 240);
            EXPECT_GE(c.g, 240);
            EXPECT_GE(c.b, 240);
        }
    }
    // Guards against a pass with nothing examined: the glow must really have a soft edge of partly
    // transparent pixels.
    EXPECT_GT(faint, 100);
}

// Once uploaded an atlas lets its pixels go (the renderer holds them); whatever needs them later (an upload
// dropped for disuse) must get the very same pixels drawn again, every sprite on its many threads alike.
TEST_F(ArtSpritesTest, EveryAtlasDrawsTheSamePixelsAgainAfterLettingThemGo) {
    for (const std::string& name : Art::AtlasNames()) {
        Texture2D* t = Texture2D::Find(name);
        ASSERT_NE(t, nullptr) << name;
        // A copy, taken before the release, to compare with what is drawn later.
        const std::vector<engine::Color32> drawn = t->pixels();
        ASSERT_TRUE(t->ReleasePixels()) << name;
        // Has to be asked before pixels() is called again, because it shows that the next call
        // cannot simply return the old pixels.
        EXPECT_FALSE(t->holdsPixels());
        // Compared inside EXPECT_TRUE, so a failure prints the atlas's name and not two whole
        // pixel lists.
        EXPECT_TRUE(t->pixels() == drawn) << name;
    }
}

TEST_F(ArtSpritesTest, AtlasesAreMadeAgainAfterARestartFromTheSameCatalog) {
    const SpriteAtlas* before = Atlas(Art::kWorldAtlas);
    ASSERT_NE(before, nullptr);
    // The count is kept as a number because the atlas is looked up anew after the restart and the
    // earlier pointer is not used again.
    const int sprites = before->spriteCount();
    Restart();
    const SpriteAtlas* after = Atlas(Art::kWorldAtlas);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->spriteCount(), sprites);
    // This name comes from the soldier table, so finding it shows that the tables were read again
    // too.
    EXPECT_NE(after->GetSprite("Swordsman"), nullptr);
}

}  // namespace

namespace {

TEST_F(ArtSpritesTest, WithoutTablesTheKindsAreMissingButEverythingElseIsDrawn) {
    // The constructor has already built the art with the tables present, so the root must change
    // before Restart for the rebuild to miss them.
    engine::Resources::SetRoot(dataDir());  // an empty folder: no CSV tables
    Restart();
    SpriteAtlas* world = Atlas(Art::kWorldAtlas);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->GetSprite("Swordsman"), nullptr);
    // "Arrow" does not depend on a table, so the same atlas still has it while the soldier's
    // figure is absent.
    EXPECT_NE(world->GetSprite("Arrow"), nullptr);
    EXPECT_NE(Texture2D::Find(Art::kWorldAtlas), nullptr);
    EXPECT_TRUE(Logged("art: no table at 'CSV/Imports/Soldier'"));
}

}  // namespace
