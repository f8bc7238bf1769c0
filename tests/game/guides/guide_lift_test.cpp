/*
 * Checks how a guide borrows a button-like target and hands it back. Lift puts the target on a
 * raised canvas and sends its click to the guide in place of the layout's own listeners; Release
 * undoes both and, if asked, raises the held-back click. The first test walks one target through
 * lift, click, two releases and another click, with listeners that count their calls. The second
 * destroys the target and its event before the release.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/guides/guide_lift.h"
#include "tests/support/engine_fixture.h"

namespace {

class GuideLiftTest : public mf::test::EngineTest {};

// Receives the redirected click; Lift takes the component and the method to call on it.
struct Guide : engine::Component {
    int clicks = 0;
    void OnTargetClick() { ++clicks; }
};

// A target is given back as the guide found it, its own click raised once more only when asked for.
TEST_F(GuideLiftTest, ReleaseGivesTheTargetBackAndRaisesItsClickOnceWhenAsked) {
    struct Case {
        const char* name;
        bool ownCanvas;  // the target draws on a canvas of its own already
        bool raise;
    };
    for (const Case c : {Case{"plain, clicked through", false, true}, Case{"plain, left", false, false},
                         Case{"own canvas, clicked through", true, true}}) {
        SCOPED_TRACE(c.name);
        auto* root = engine::RectTransform::Create("Screen");
        root->gameObject().AddComponent<engine::Canvas>();
        auto* target = engine::RectTransform::Create("Target", root);
        if (c.ownCanvas) {
            // These values must come back after the release; a target without a canvas must end up
            // without one.
            auto* own = target->gameObject().AddComponent<engine::Canvas>();
            own->sortingLayerName = "Default";
            own->sortingOrder = 3;
        }
        engine::UIEvent<> click;
        int own = 0, second = 0;
        click.AddPersistentListener([&] { ++own; });
        click.AddPersistentListener([&] { ++second; });
        click.SetPersistentListenerState(1, false);  // switched off by the layout itself: stays off
        auto* guide = engine::GameObject::Create("Guide")->AddComponent<Guide>();

        Guides::GuideLift lift;
        lift.Lift(target->transform(), &click, guide, &Guide::OnTargetClick);
        auto* canvas = target->GetComponent<engine::Canvas>();
        ASSERT_TRUE(canvas);
        EXPECT_TRUE(canvas->overrideSorting);
        EXPECT_EQ(canvas->sortingOrder, Guides::GuideLift::TargetSortOrder);
        click.Invoke();
        EXPECT_EQ(guide->clicks, 1);
        EXPECT_EQ(own, 0) << "the layout's action waits for the guide";

        lift.Release(c.raise);
        // Raising the click again here would make `own` 2 where the next line expects 1.
        lift.Release(c.raise);  // a second release changes nothing
        EXPECT_EQ(own, c.raise ? 1 : 0);
        EXPECT_EQ(second, 0);
        EXPECT_FALSE(click.GetPersistentListenerState(1));
        Step();
        // Fetched again after a frame, since an added canvas is removed by then and the old
        // pointer must not be used.
        canvas = target->GetComponent<engine::Canvas>();
        if (c.ownCanvas) {
            ASSERT_TRUE(canvas);
            EXPECT_FALSE(canvas->overrideSorting);
            EXPECT_EQ(canvas->sortingLayerName, "Default");
            EXPECT_EQ(canvas->sortingOrder, 3);
        } else {
            EXPECT_EQ(canvas, nullptr);
        }
        click.Invoke();
        EXPECT_EQ(guide->clicks, 1) << "the guide no longer listens";
        // This click adds one to what the release raised: 1 + 1 with `raise`, 0 + 1 without.
        EXPECT_EQ(own, c.raise ? 2 : 1);
    }
}

TEST_F(GuideLiftTest, ATargetDestroyedUnderTheGuideIsLeftAlone) {
    auto* target = engine::RectTransform::Create("Target");
    auto* click = new engine::UIEvent<>();
    auto* guide = engine::GameObject::Create("Guide")->AddComponent<Guide>();
    Guides::GuideLift lift;
    lift.Lift(target->transform(), click, guide, &Guide::OnTargetClick);
    // Immediate, so the target is gone before the release with no frame in between.
    engine::DestroyImmediate(&target->gameObject());
    delete click;  // went with its object
    // Even with the click asked for, the release must touch neither the deleted event nor the
    // destroyed target, and still end as not lifted.
    lift.Release(true);
    EXPECT_FALSE(lift.lifted());
}

}  // namespace
