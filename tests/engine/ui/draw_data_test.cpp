/*
 * Checks the path from UI components to what a renderer draws. The fixture tests set up canvases,
 * images and text, call UIDrawData::Build and read the resulting vertices, indices, commands,
 * batches and text runs. The layout tests call LayoutText directly with fixed-width metrics, so
 * each line break and position can be computed by hand. Expected positions are in screen pixels
 * with y pointing up, while sizes are set in canvas units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_data.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/math_expect.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::UIDrawData;
using engine::Vector2;
using mf::test::ExpectNear;

// Registers a small atlas and its texture under fixed resource paths for the image tests, and adds
// helpers that build the draw data and measure it.
class DrawDataTest : public mf::test::UITest {
protected:
    DrawDataTest() {
        engine::Resources::RegisterAsset("Textures/Kit",
                                         [] { return std::make_unique<engine::Texture2D>("Kit", 256, 256); });
        // The atlas has the same name and size as the texture above, and the batching test finds
        // the texture by that name. The panel has a 16-pixel border on each side of its 64 pixels,
        // leaving a 32-pixel middle for slicing; the icon has no border.
        engine::Resources::RegisterAsset("Atlas/Kit", [] {
            auto atlas = std::make_unique<engine::SpriteAtlas>("Kit", 256, 256);
            atlas->AddSprite("panel", {0, 0, 64, 64})->SetBorder({16, 16, 16, 16});
            atlas->AddSprite("icon", {128, 0, 100, 50});
            return atlas;
        });
    }

    // Gathers into a new object on each call, so a test can change a component and build again
    // without leftovers from the previous result.
    UIDrawData Build() {
        UIDrawData d;
        UIDrawData::Build(d);
        return d;
    }

    // Screen-space area covered by a command's triangles.
    static float Area(const UIDrawData& d, const engine::UIDrawCommand& c) {
        float area = 0;
        // Indices form a plain triangle list, three per triangle, and firstIndex counts into the
        // index array shared by the commands.
        for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 3) {
            const Vector2 a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
                          e = d.vertices[d.indices[i + 2]].position;
            // Half the absolute cross product of two edges, so the winding of a triangle does not
            // matter. Overlapping triangles would be counted twice, which makes the sum also
            // reveal pieces drawn over each other.
            area += std::fabs((b.x - a.x) * (e.y - a.y) - (e.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
};

TEST_F(DrawDataTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
    auto* outer = RectTransform::Create("outer", &canvas->rectTransform());
    // The image sits two levels below this group, so its alpha must pass through the inner group
    // to reach it: 0.8 * 0.5 * 0.5 = 0.2.
    outer->gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* inner = RectTransform::Create("inner", outer);
    auto* innerGroup = inner->gameObject().AddComponent<engine::CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* img = MakeImage("img", inner->transform(), {0, 0}, {10, 10});
    img->color = {1, 1, 1, 0.8f};

    struct Case {
        const char* what;
        bool ignoreParents;
        float innerAlpha;
        float expected;
    };
    // A negative expected value stands for no geometry at all, since an invisible image must be
    // left out rather than drawn with alpha 0.
    const Case cases[] = {
        {"both groups and the colour", false, 0.5f, 0.8f * 0.25f},
        {"inner group ignores the outer", true, 0.5f, 0.8f * 0.5f},
        {"fully transparent draws nothing", false, 0.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        innerGroup->ignoreParentGroups = c.ignoreParents;
        innerGroup->alpha = c.innerAlpha;
        const UIDrawData d = Build();
        if (c.expected < 0) {
            EXPECT_TRUE(d.vertices.empty());
            continue;
        }
        // A plain image is one quad. Without this check an empty result would pass the loop below
        // unnoticed.
        ASSERT_EQ(d.vertices.size(), 4u);
        for (const auto& v : d.vertices)
            EXPECT_EQ(v.color.a, Color32(engine::Color(1, 1, 1, c.expected)).a);
    }
}

TEST_F(DrawDataTest, CanvasLayersDrawCameraOnesFirstThenOverlaysBySortOrder) {
    GameObject* camObject = GameObject::Create("UICamera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->orthographic = true;
    // Half the height is 9.6 units, so 19.2 units cover 1920 pixels and the camera sees 0.01 world
    // units per pixel. The pixel check below shows that this scale does not leak into the canvas's
    // own units.
    cam->orthographicSize = 9.6f;
    // The order 50 is higher than that of the other canvases on purpose: drawing first must come
    // from the camera mode, not from the number.
    engine::Canvas* world = MakeCanvas("WorldUI", 50);
    world->renderMode = engine::RenderMode::ScreenSpaceCamera;
    world->SetWorldCamera(cam);
    engine::Canvas* top = MakeCanvas("Top", 3);
    engine::Canvas* nested = MakeCanvas("Nested", 0);
    nested->transform().SetParent(&canvas->transform(), false);
    // With its own sorting the nested canvas leaves its parent's place in the order: 9 puts it
    // after Top with 3, although its parent is drawn before Top.
    nested->overrideSorting = true;
    nested->sortingOrder = 9;
    // One image in each canvas gives it something to draw, so the batches can be read as the order
    // of the canvases.
    for (engine::Canvas* c : {canvas, world, top, nested})
        MakeImage("img", c->transform(), {0, 0}, {100, 100});

    const UIDrawData d = Build();
    std::vector<std::string> order;
    for (const auto& b : d.batches)
        order.push_back(b.item.canvas->name());
    EXPECT_EQ(order, (std::vector<std::string>{"WorldUI", "Canvas", "Top", "Nested"}));
    EXPECT_EQ(d.batches[0].item.camera, cam);

    // A camera canvas maps its units to the same pixels an overlay would: the 100-unit square at the
    // centre of the 1080 × 1920 screen, one unit per pixel.
    const auto& cmd = d.commands[d.batches[0].firstCommand];
    // With no indices the loop would leave the bounds at their starting extremes, so the test
    // stops here instead.
    ASSERT_GT(cmd.indexCount, 0u);
    // The bounds start inside out, so the first vertex replaces both of them.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
        const Vector2 p = d.vertices[d.indices[i]].position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The screen centre is (540, 960), and half of the 100-unit square is 50 pixels to each side.
    ExpectNear(lo, {490, 910}, 1e-2f);
    ExpectNear(hi, {590, 1010}, 1e-2f);

    // The nested layer takes the pointer before the root it sits in.
    events.clear();
    // Both images were created with the name "img", so they are renamed to tell their events
    // apart. Both are recorded, so an event that reached the root image would show up in the list.
    Record(*nested->transform().Find("img"))->SetName("nested img");
    Record(*canvas->transform().Find("img"))->SetName("root img");
    // Top has an image at the same spot and is sorted between the two, so it is removed to leave
    // the nested and root images as the overlays under the tap.
    engine::DestroyImmediate(&top->gameObject());
    Tap(ScreenAt({0, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"nested img down", "nested img up", "nested img click"}));
}

TEST_F(DrawDataTest, ImagesShareOneCommandPerTextureAndFillTheirPart) {
    auto* atlas = engine::Resources::LoadAsset<engine::SpriteAtlas>("Atlas/Kit");
    struct Case {
        const char* what;
        Image::Type type;
        Image::FillMethod method;
        int origin;
        float amount;
        float areaShare;  // of the 200 × 100 rectangle
    };
    const Case cases[] = {
        {"simple", Image::Type::Simple, Image::FillMethod::Horizontal, 0, 1, 1},
        {"horizontal 30%", Image::Type::Filled, Image::FillMethod::Horizontal, Image::OriginRight, 0.3f,
         0.3f},
        {"vertical 75%", Image::Type::Filled, Image::FillMethod::Vertical, Image::OriginTop, 0.75f, 0.75f},
        // A quarter turn from the bottom, clockwise, sweeps exactly the lower-left quarter of the rectangle.
        {"radial quarter", Image::Type::Filled, Image::FillMethod::Radial360, 0, 0.25f, 0.25f},
        {"radial three quarters", Image::Type::Filled, Image::FillMethod::Radial360, 2, 0.75f, 0.75f},
        {"empty", Image::Type::Filled, Image::FillMethod::Radial360, 0, 0, 0},
    };
    // Each case makes its own image and destroys it at the end, because the area is summed over
    // the commands of the whole build and another image would add to it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* img = MakeImage("bar", canvas->transform(), {0, 0}, {200, 100});
        img->SetSprite(atlas->GetSprite("icon"));
        img->type = c.type;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        const UIDrawData d = Build();
        float area = 0;
        for (const auto& cmd : d.commands)
            area += Area(d, cmd);
        // The tolerance is 1 out of 20000 square pixels. The 30% case, for example, must cover
        // 6000, whichever side the fill starts from.
        EXPECT_NEAR(area, 200 * 100 * c.areaShare, 1);
        engine::DestroyImmediate(&img->gameObject());
    }

    // Three images of one atlas in a row are one draw; an untextured one between them splits it.
    for (int i = 0; i < 3; ++i)
        MakeImage("icon", canvas->transform(), {i * 10.0f, 0}, {10, 10})->SetSprite(atlas->GetSprite("icon"));
    EXPECT_EQ(Build().commands.size(), 1u);
    EXPECT_EQ(Build().commands[0].texture, engine::Texture2D::Find("Kit"));
    MakeImage("plain", canvas->transform(), {0, 0}, {10, 10});
    MakeImage("icon", canvas->transform(), {0, 0}, {10, 10})->SetSprite(atlas->GetSprite("icon"));
    // Three icons, the plain image and the last icon give three commands. The last icon cannot
    // join the first three, since that would change the order in which the images are painted.
    EXPECT_EQ(Build().commands.size(), 3u);
}

TEST_F(DrawDataTest, SlicedImagesKeepTheirCorners) {
    auto* atlas = engine::Resources::LoadAsset<engine::SpriteAtlas>("Atlas/Kit");
    Image* img = MakeImage("panel", canvas->transform(), {0, 0}, {300, 200});
    img->SetSprite(atlas->GetSprite("panel"));
    img->type = Image::Type::Sliced;
    UIDrawData d = Build();
    // Nine pieces in a 3 by 3 grid, each made of two triangles with six indices.
    ASSERT_EQ(d.indices.size(), 9u * 6u);
    // The bottom-left corner piece is the 16-pixel border, at native density one unit per pixel.
    const Vector2 corner = d.vertices[d.indices[2]].position - d.vertices[d.indices[0]].position;
    ExpectNear(corner, {16, 16}, 1e-3f);

    // Too small for both borders: they shrink together instead of overlapping.
    img->rectTransform().SetSizeDelta({20, 200});
    d = Build();
    // The two borders need 16 + 16 = 32 units but the width is 20, so each shrinks to 16 * 20 / 32
    // = 10. The height of 200 has room for both, so the vertical border stays 16.
    const Vector2 squeezed = d.vertices[d.indices[2]].position - d.vertices[d.indices[0]].position;
    ExpectNear(squeezed, {10, 16}, 1e-3f);

    img->fillCenter = false;
    // At this width the borders use up all 20 units and the middle column is 0 wide. Dropping its
    // three pieces, the centre among them, leaves two columns of three.
    EXPECT_EQ(Build().indices.size(), 6u * 6u);  // the empty middle column is dropped too
}

// One unit per character, lines one unit apart: layouts that can be worked out by hand.
class MonoMetrics : public engine::FontMetrics {
public:
    // Width counts code points, not bytes, so "größer" is 6 wide although it takes 8 bytes in
    // UTF-8.
    float Width(std::string_view t, const std::string&, engine::FontStyle, float size) const override {
        return static_cast<float>(engine::utf8::CodePointCount(t)) * size;
    }
    float LineHeight(const std::string&, engine::FontStyle, float size) const override { return size; }
    float LineSkip(const std::string&, engine::FontStyle, float size) const override { return size; }
};

TEST(TextLayout, WrapsAlignsTruncatesAndFitsUtf8Text) {
    const MonoMetrics m;
    engine::TextSettings s;
    s.fontSize = 1;
    const Rect box(0, 0, 10, 3);
    // The settings are captured by reference, so changes made to them further down apply to later
    // calls.
    auto lines = [&](std::string_view text) {
        std::vector<std::string> out;
        // The begin and length of a line are byte positions in the source text, which is why they
        // can go straight to substr even when the text holds multi-byte characters.
        for (const auto& l : engine::LayoutText(text, s, box, m).lines)
            out.emplace_back(text.substr(l.begin, l.length));
        return out;
    };
    using L = std::vector<std::string>;
    // "merge the" is 9 wide and the next word would make it 18, so the line breaks there, and the
    // space at the break belongs to neither line.
    EXPECT_EQ(lines("merge the soldiers"), (L{"merge the", "soldiers"}));
    EXPECT_EQ(lines("a\n\nb"), (L{"a", "", "b"}));
    EXPECT_EQ(lines("  indented"), (L{"  indented"}));
    EXPECT_EQ(lines("abcdefghijklmnop"), (L{"abcdefghij", "klmnop"}));  // a word wider than the box breaks
    EXPECT_EQ(lines("größer als zehn"), (L{"größer als", "zehn"}));     // characters, not bytes
    EXPECT_EQ(lines("one two three four five six seven"),
              (L{"one two", "three four", "five six"}));          // truncated
    EXPECT_EQ(lines("\xff\xfe broken"), (L{"\xff\xfe broken"}));  // malformed bytes count as characters

    s.verticalOverflow = engine::VerticalWrapMode::Overflow;
    // The same text needs four lines in a box three high: truncating drops "seven", overflowing
    // keeps it.
    EXPECT_EQ(lines("one two three four five six seven").size(), 4u);

    s.alignment = engine::TextAnchor::MiddleRight;
    const engine::TextLayout l = engine::LayoutText("ab\nabcd", s, box, m);
    // Right alignment starts each line at the box width less its own width: 10 - 2 = 8 here, 10 -
    // 4 = 6 for the next.
    EXPECT_FLOAT_EQ(l.lines[0].x, 8);
    EXPECT_FLOAT_EQ(l.lines[1].x, 6);
    // Tops are measured upwards from the bottom of the box: two lines in a height of 3 leave 0.5
    // above the block, so the first top is 3 - 0.5.
    EXPECT_FLOAT_EQ(l.lines[0].top, 2.5f);  // the two-line block is centred in the 3-high box

    // Best fit: the largest size that fits, and the smallest when nothing does.
    s.bestFit = true;
    s.minSize = 1;
    s.maxSize = 10;
    // Three characters at size 4 fill the width of 12 exactly; size 5 would need 15 and split the
    // word.
    EXPECT_EQ(engine::LayoutText("abc", s, {0, 0, 12, 12}, m).fontSize, 4);  // no size breaks a word to fit
    // At size 3 a line holds four characters, so each pair gets its own line and four lines fill
    // the 12 units. Size 4 would need 16, which rules it out although vertical overflow is still
    // allowed in these settings.
    EXPECT_EQ(engine::LayoutText("ab cd ef gh", s, {0, 0, 12, 12}, m).fontSize, 3);  // four lines of 3
    EXPECT_EQ(engine::LayoutText("abcdefghijklmnopqrstuvwxyz", s, {0, 0, 1, 1}, m).fontSize, 1);
}

// The layout says when a text does not show whole in its box: a word broken between characters, or lines
// (or, unwrapped, a width) beyond the box. A path breaks after its separators, which breaks no word.
TEST(TextLayout, KnowsWhenATextBreaksAWordOrLeavesItsBox) {
    const MonoMetrics m;
    engine::TextSettings s;
    s.fontSize = 1;
    const Rect box(0, 0, 10, 3);
    struct Case {
        const char* text;
        engine::HorizontalWrapMode wrap;
        engine::VerticalWrapMode vertical;
        std::vector<std::string> lines;
        bool brokeWords, overflowed;
    };
    using engine::HorizontalWrapMode;
    using engine::VerticalWrapMode;
    // The box is 10 wide and 3 high. Exactly 10 characters still fit, as "ten chars!" shows, while
    // 12 overflow. Overflow is reported in both vertical modes, whether the extra line is kept or
    // dropped. In the "/tmp/" case the long name is first cut at its separators, and only the
    // piece still wider than 10 is split between characters, which sets brokeWords.
    const Case cases[] = {
        {"merge the soldiers", HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, {"merge the", "soldiers"}, false, false},
        {"abcdefghijklmnop", HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, {"abcdefghij", "klmnop"}, true, false},
        {"/home/ann/Saves/a.mfsave", HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow,
         {"/home/ann/", "Saves/", "a.mfsave"}, false, false},
        {"C:\\Users\\ann\\x.mfsave", HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow,
         {"C:\\Users\\", "ann\\", "x.mfsave"}, false, false},
        {"in /tmp/mergefront-2027.mfsave", HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow,
         {"in", "/tmp/", "mergefront", "-2027.mfsa", "ve"}, true, true},
        {"one two three four five six seven", HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow,
         {"one two", "three four", "five six", "seven"}, false, true},
        {"one two three four five six seven", HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate,
         {"one two", "three four", "five six"}, false, true},
        {"twelve chars", HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, {"twelve chars"}, false, true},
        {"ten chars!", HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, {"ten chars!"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        s.horizontalOverflow = c.wrap;
        s.verticalOverflow = c.vertical;
        const engine::TextLayout l = engine::LayoutText(c.text, s, box, m);
        std::vector<std::string> lines;
        for (const auto& line : l.lines)
            lines.emplace_back(std::string_view(c.text).substr(line.begin, line.length));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(l.brokeWords, c.brokeWords);
        EXPECT_EQ(l.overflowed, c.overflowed);
        EXPECT_EQ(l.fits(), !c.brokeWords && !c.overflowed);
    }
    // Best fit that reaches its floor without fitting says so.
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.bestFit = true;
    s.minSize = 1;
    s.maxSize = 4;
    // Size 2 makes the text 10 wide and 2 high, which fits. Size 3 would wrap it to two lines, 6
    // high in a box of 3.
    EXPECT_TRUE(engine::LayoutText("ab cd", s, box, m).fits());
    // Even at size 1 only five letters fit on a line, so 26 letters break the word and need six
    // lines in a height of 5.
    EXPECT_FALSE(engine::LayoutText("abcdefghijklmnopqrstuvwxyz", s, {0, 0, 5, 5}, m).fits());
}

TEST_F(DrawDataTest, TextLinesBecomeRunsAtScreenPixelSize) {
    // The metrics are installed before the build so that the run's width follows from the
    // character count instead of a real font.
    engine::FontMetrics::Install(std::make_unique<MonoMetrics>());
    engine::Screen::SetResolution(540, 960);  // half the reference: canvas units are half a pixel
    auto* rt = RectTransform::Create("label", &canvas->rectTransform());
    // The text is 9 * 40 = 360 units wide and 40 high, so it stays on one line in this box and
    // makes a single run.
    rt->SetSizeDelta({400, 100});
    auto* text = rt->gameObject().AddComponent<engine::Text>();
    text->text = "Level 2-3";
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color::white();
    rt->gameObject().AddComponent<engine::Outline>()->effectDistance = {2, -2};
    const UIDrawData d = Build();
    ASSERT_EQ(d.textRuns.size(), 1u);
    const engine::UITextRun& run = d.textRuns[0];
    EXPECT_EQ(run.text, "Level 2-3");
    // The font size of 40 units at half a pixel each gives 20 pixels.
    EXPECT_EQ(run.pixelSize, 20);
    // Corners 0 and 2 are opposite, lower left and upper right. The screen centre is (270, 480),
    // and 360 by 40 units are 180 by 20 pixels, so the halves are 90 and 10.
    ExpectNear(run.corners[0], {270 - 90, 480 - 10}, 1e-2f);  // 9 × 40 units wide, 40 high, centred
    ExpectNear(run.corners[2], {270 + 90, 480 + 10}, 1e-2f);
    EXPECT_TRUE(run.outline);
    // The outline distance scales with the canvas as well: 2 units become 1 pixel.
    EXPECT_FLOAT_EQ(run.outlinePixels, 1);
}

}  // namespace
