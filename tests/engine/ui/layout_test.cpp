#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/math_expect.h"

namespace {

using engine::CanvasScaler;
using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;
using mf::test::ExpectNear;

using LayoutTest = mf::test::UITest;

TEST(CanvasScalerMatch, BlendsWidthAndHeightOnALogScale) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},
        {{1080, 1920}, 1.0f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1536, 2048}, 0.0f, 1536.0f / 1080.0f},
        {{1536, 2048}, 1.0f, 2048.0f / 1920.0f},
        // Halfway is the geometric mean of the two fits, not their average.
        {{1536, 2048}, 0.5f, std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f)},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        // Out-of-range matches are clamped.
        {{2160, 1920}, 7.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(CanvasScaler::MatchScale(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f);
    }
}

TEST_F(LayoutTest, RootCanvasCoversTheScreenInReferenceUnits) {
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    Screen::SetResolution(540, 1200);
    for (float match : {0.0f, 1.0f}) {
        scaler->matchWidthOrHeight = match;
        engine::Canvas::ForceUpdateCanvases();
        const float scale = match == 0 ? 0.5f : 1200.0f / 1920.0f;
        EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-5f);
        ExpectNear(canvas->rectTransform().rect().size(), Vector2(540, 1200) / scale, 1e-3f);
        // Overlay canvases live in screen pixels: the canvas's centre is the screen's.
        ExpectNear(canvas->transform().position(), Vector3(270, 600, 0));
    }
}

TEST_F(LayoutTest, AnchorsKeepCornersEdgesAndStretchesAcrossParentResizes) {
    RectTransform& root = canvas->rectTransform();
    auto* corner = RectTransform::Create("corner", &root);  // 100 × 40, 20 in from the top-right corner
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({100, 40});
    corner->SetAnchoredPosition({-20, -20});

    auto* bar = RectTransform::Create("bar", &root);  // full width, 80 high, on the bottom edge
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({-40, 80});  // 20 in from each side

    auto* panel = RectTransform::Create("panel", &root);
    panel->Stretch();
    panel->SetOffsetMin({10, 30});
    panel->SetOffsetMax({-10, -50});

    for (Vector2 screen : {Vector2(1080, 1920), Vector2(1440, 1920), Vector2(1080, 2400)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
        canvas->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        engine::Canvas::ForceUpdateCanvases();
        const Vector2 half = screen * 0.5f;

        auto box = [](const RectTransform& rt) {
            const auto c = rt.GetWorldCorners();  // overlay: world is screen pixels
            return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
        };
        EXPECT_EQ(corner->anchoredPosition(), Vector2(-20, -20));
        const Rect c = box(*corner);
        ExpectNear(c.max(), screen - Vector2(20, 20), 1e-2f);
        ExpectNear(c.size(), {100, 40}, 1e-2f);
        ExpectNear(corner->transform().localPosition(), Vector3(half.x - 20, half.y - 20, 0), 1e-2f);

        const Rect b = box(*bar);
        ExpectNear(b.min(), {20, 0}, 1e-2f);
        ExpectNear(b.max(), {screen.x - 20, 80}, 1e-2f);

        const Rect p = box(*panel);
        ExpectNear(p.min(), {10, 30}, 1e-2f);
        ExpectNear(p.max(), {screen.x - 10, screen.y - 50}, 1e-2f);
    }
}

TEST_F(LayoutTest, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    RectTransform& root = canvas->rectTransform();
    auto* badge = RectTransform::Create("badge", &root);
    badge->SetAnchors({0, 1}, {0, 1});  // top-left corner
    badge->SetAnchoredPosition({50, -50});
    engine::Canvas::ForceUpdateCanvases();

    // What a tween of the local position does each frame.
    Vector3 lp = badge->transform().localPosition();
    badge->transform().SetLocalPosition(lp + Vector3(30, -10, 5));
    EXPECT_EQ(badge->anchoredPosition(), Vector2(80, -60));
    EXPECT_EQ(badge->transform().localPosition().z, lp.z + 5);

    // The moved position stays anchored: a taller screen keeps it 60 below the top.
    Screen::SetResolution(1080, 2400);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(badge->anchoredPosition(), Vector2(80, -60));
    ExpectNear(badge->transform().position(), Vector3(80, 2400 - 60, 5), 1e-2f);

    // A world move (what a world-position tween does) lands exactly there.
    badge->transform().SetPosition({300, 2000, 5});
    engine::Canvas::ForceUpdateCanvases();
    ExpectNear(badge->transform().position(), Vector3(300, 2000, 5), 1e-2f);
    ExpectNear(badge->anchoredPosition(), {300, 2000 - 2400}, 1e-2f);
}

TEST_F(LayoutTest, TweensOfInterfaceObjectsMoveTheirRectangles) {
    auto* panel = RectTransform::Create("panel", &canvas->rectTransform());
    panel->SetAnchors({0.5f, 1}, {0.5f, 1});  // hangs from the top edge
    panel->SetAnchoredPosition({0, -100});
    auto* group = panel->gameObject().AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    engine::Canvas::ForceUpdateCanvases();
    const Vector3 start = panel->transform().localPosition();

    // A dialog sliding down and fading in, as the interface animates.
    engine::Tweens::DOLocalMove(panel->transform(), start + Vector3(0, -400, 0), 1)
        .SetEase(engine::Ease::Linear);
    engine::Tweens::DOFade(*group, 1, 1).SetEase(engine::Ease::Linear);
    StepSeconds(0.5);
    ExpectNear(panel->anchoredPosition(), {0, -300}, 0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);

    // Mid-flight the screen grows taller: the tween goes on in the parent's space and the panel ends up
    // where the tween puts it.
    Screen::SetResolution(1080, 2400);
    StepSeconds(0.6);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(panel->transform().localPosition(), start + Vector3(0, -400, 0));
    ExpectNear(panel->anchoredPosition(), {0, start.y - 400 - 1200}, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(LayoutTest, ReparentingKeepsTheAnchoredPositionUnlessTheWorldPositionStays) {
    RectTransform& root = canvas->rectTransform();
    auto* left = RectTransform::Create("left", &root);
    left->SetAnchors({0, 0.5f}, {0, 0.5f});
    left->SetAnchoredPosition({200, 0});
    auto* right = RectTransform::Create("right", &root);
    right->SetAnchors({1, 0.5f}, {1, 0.5f});
    right->SetAnchoredPosition({-200, 0});
    auto* item = RectTransform::Create("item", left);
    item->SetAnchoredPosition({10, 10});
    engine::Canvas::ForceUpdateCanvases();
    const Vector3 world = item->transform().position();

    item->transform().SetParent(&right->transform(), false);
    EXPECT_EQ(item->anchoredPosition(), Vector2(10, 10));

    item->transform().SetParent(&left->transform(), true);
    engine::Canvas::ForceUpdateCanvases();
    ExpectNear(item->anchoredPosition(), {10 + (1080 - 400), 10},
               1e-2f);  // where it stood, under the other parent
    ExpectNear(item->transform().position(), world + Vector3(1080 - 400, 0, 0), 1e-2f);
}

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAlignmentAndExpansion) {
    auto* list = RectTransform::Create("list", &canvas->rectTransform());
    list->SetSizeDelta({400, 500});
    auto* group = list->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group->padding = {10, 20, 30, 40};  // left, right, top, bottom
    group->spacing = 5;
    auto addRow = [&](const char* name, float w, float h) {
        auto* rt = RectTransform::Create(name, list);
        auto* e = rt->gameObject().AddComponent<engine::LayoutElement>();
        e->preferredWidth = w;
        e->preferredHeight = h;
        rt->SetSizeDelta({w, h});
        return rt;
    };
    RectTransform* a = addRow("a", 100, 50);
    RectTransform* b = addRow("b", 200, 100);
    RectTransform* hidden = addRow("hidden", 10, 10);
    hidden->gameObject().SetActive(false);
    RectTransform* skipped = addRow("skipped", 10, 10);
    skipped->gameObject().GetComponent<engine::LayoutElement>()->ignoreLayout = true;
    skipped->SetAnchoredPosition({7, 7});

    // Rectangles of the rows in the list's space, top-left corner at (-200, 250).
    auto local = [&](const RectTransform* rt) {
        const Rect r = rt->rect();
        const Vector3 p = rt->transform().localPosition();
        return Rect(p.x + r.x + 200, 250 - (p.y + r.y + r.height), r.width,
                    r.height);  // x from left, y from top
    };

    struct Case {
        const char* what;
        engine::TextAnchor align;
        bool control, expand;
        Rect a, b;  // left, top (from the list's top-left), width, height
    };
    const Case cases[] = {
        // Rows keep their sizes; without expansion the block (150 + 5) sits at the top, aligned left.
        {"upper left", engine::TextAnchor::UpperLeft, false, false, {10, 30, 100, 50}, {10, 85, 200, 100}},
        // Centred horizontally in the 370 inner width, and the block in the 430 inner height.
        {"middle center",
         engine::TextAnchor::MiddleCenter,
         false,
         false,
         {145, 167.5f, 100, 50},
         {95, 222.5f, 200, 100}},
        // Expansion without control: each row's share grows to half the spare room; the row sits at the
        // top of its share.
        {"expanded shares",
         engine::TextAnchor::UpperLeft,
         false,
         true,
         {10, 30, 100, 50},
         {10, 222.5f, 200, 100}},
        // Control and expansion: rows fill the width and share the spare height.
        {"control and expand",
         engine::TextAnchor::UpperLeft,
         true,
         true,
         {10, 30, 370, 187.5f},
         {10, 222.5f, 370, 237.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        group->childAlignment = c.align;
        group->childControlWidth = group->childControlHeight = c.control;
        group->childForceExpandWidth = group->childForceExpandHeight = c.expand;
        a->SetSizeDelta({100, 50});
        b->SetSizeDelta({200, 100});
        engine::Canvas::ForceUpdateCanvases();
        const Rect ra = local(a), rb = local(b);
        ExpectNear(ra.position(), c.a.position(), 1e-2f);
        ExpectNear(ra.size(), c.a.size(), 1e-2f);
        ExpectNear(rb.position(), c.b.position(), 1e-2f);
        ExpectNear(rb.size(), c.b.size(), 1e-2f);
    }
    EXPECT_EQ(skipped->anchoredPosition(), Vector2(7, 7));

    // The group asks its parent for its children plus padding and spacing.
    const engine::LayoutSizes want = engine::LayoutUtility::GetSizes(*list, 1);
    EXPECT_FLOAT_EQ(want.preferred, 30 + 50 + 5 + 100 + 40);
}

TEST_F(LayoutTest, HorizontalGroupShrinksControlledChildrenTowardsTheirMinimum) {
    auto* row = RectTransform::Create("row", &canvas->rectTransform());
    row->SetSizeDelta({250, 100});
    auto* group = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 2; ++i) {
        auto* rt = RectTransform::Create("cell", row);
        auto* e = rt->gameObject().AddComponent<engine::LayoutElement>();
        e->minWidth = 100;
        e->preferredWidth = 200;
        e->preferredHeight = 60;
        cells.push_back(rt);
    }
    engine::Canvas::ForceUpdateCanvases();
    // 250 is a quarter of the way from the minimum (200) to the preferred (400) total.
    for (RectTransform* c : cells)
        EXPECT_NEAR(c->rect().width, 125, 1e-3f);
    EXPECT_NEAR(cells[1]->transform().localPosition().x - cells[0]->transform().localPosition().x, 125,
                1e-3f);
    EXPECT_NEAR(cells[0]->rect().height, 60, 1e-3f);
}

}  // namespace
