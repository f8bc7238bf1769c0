/*
 * Feeds pointer and key input through the interface and checks which object reacts, then tests the
 * listener lists behind clicks on their own. The pointer tests build images on the fixture's
 * canvas, have Record log their pointer events as strings such as "front down" in the shared
 * events list, and compare that list with the expected order. Fed input waits until a frame is
 * stepped, so a check on it must follow a Step or a Tap. The table-driven tests reuse one canvas,
 * so they clear the log for each case, and those that build a new layer per case destroy it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::Input;
using engine::PointerButton;
using engine::RectTransform;
using engine::Vector2;
using Strings = std::vector<std::string>;

using PointerTest = mf::test::UITest;

// Each case starts from the same stack, a 200 by 200 front over a 400 by 400 back, and alters one
// thing before a tap at the shared centre. The three possible outcomes differ: the front takes the
// tap, it falls through to the back, or it is swallowed and nothing is logged.
TEST_F(PointerTest, TheTopmostRaycastTargetTakesThePointer) {
    struct Case {
        const char* what;
        std::function<void(Image& front, GameObject& group)> change;
        Strings expected;
    };
    const Strings front = {"front down", "front up", "front click"};
    const Strings back = {"back down", "back up", "back click"};
    const std::vector<Case> cases = {
        {"later sibling on top", [](Image&, GameObject&) {}, front},
        {"not a raycast target", [](Image& f, GameObject&) { f.raycastTarget = false; }, back},
        {"graphic disabled", [](Image& f, GameObject&) { f.SetEnabled(false); }, back},
        {"object inactive", [](Image& f, GameObject&) { f.gameObject().SetActive(false); }, back},
        {"group passes raycasts through",
         [](Image&, GameObject& g) { g.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; }, back},
        // Not interactable: it still covers what is below, but takes no events.
        {"group not interactable",
         [](Image&, GameObject& g) { g.AddComponent<engine::CanvasGroup>()->interactable = false; },
         {}},
        {"a group further up not interactable",
         [](Image& f, GameObject&) {
             // The front's grandparent is the layer, so the new object slips in between layer and
             // group. It is created after the back, which keeps the front on top; the empty result
             // therefore comes from the outer group and not from a changed order.
             auto* outer =
                 RectTransform::Create("outer", &f.transform().parent()->parent()->gameObject().transform());
             f.transform().parent()->SetParent(&outer->transform(), false);
             outer->gameObject().AddComponent<engine::CanvasGroup>()->interactable = false;
         },
         {}},
        // A group that ignores its parents starts again.
        {"inner group ignores the outer one",
         [](Image& f, GameObject& g) {
             // Same nesting as the case above, with the inner group now opting out of its parents.
             // The outer one is still not interactable, yet the front gets its full down, up and
             // click.
             auto* outer = RectTransform::Create("outer", &g.transform().parent()->gameObject().transform());
             g.transform().SetParent(&outer->transform(), false);
             outer->gameObject().AddComponent<engine::CanvasGroup>()->interactable = false;
             g.AddComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
         },
         front},
        {"a canvas sorted above",
         [this](Image&, GameObject&) {
             // The popup is only 50 by 50 but covers the tapped centre, and the sorting order of 5
             // puts its whole canvas ahead of the front image.
             engine::Canvas* top = MakeCanvas("TopCanvas", 5);
             Record(*MakeImage("popup", top->transform(), {0, 0}, {50, 50}));
         },
         {"popup down", "popup up", "popup click"}},
        {"a canvas sorted below",
         [this](Image&, GameObject&) {
             // This canvas is created after the main one, so the case shows that the sorting order
             // decides and not the order of creation.
             engine::Canvas* low = MakeCanvas("LowCanvas", -5);
             Record(*MakeImage("under", low->transform(), {0, 0}, {50, 50}));
         },
         front},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        auto* layer = RectTransform::Create("layer", &canvas->rectTransform());
        // The back has to be made before the group: later siblings lie on top, and the first case
        // relies on that alone.
        Record(*MakeImage("back", layer->transform(), {0, 0}, {400, 400}));
        auto* group = RectTransform::Create("group", layer);
        Image* f = MakeImage("front", group->transform(), {0, 0}, {200, 200});
        Record(*f);
        // The change runs once the front is in place and recorded, because several changes walk up
        // from it through its parents or switch it off.
        c.change(*f, group->gameObject());
        Tap(ScreenAt({0, 0}));
        EXPECT_EQ(events, c.expected);
        engine::DestroyImmediate(&layer->gameObject());
        // The cases return nothing, so their extra canvases are looked up by name, and most cases
        // have none. A TopCanvas left alive would take the tap in the next case, where the front
        // is expected to win.
        for (const char* extra : {"TopCanvas", "LowCanvas"})
            if (GameObject* go = engine::SceneManager::Find(extra)) engine::DestroyImmediate(go);
    }
}

// A spans x from -300 to -100 and B from 100 to 300, leaving a gap between them. The release goes
// to the element that was pressed, wherever the pointer is by then, while the click also needs the
// pointer to be over that element.
TEST_F(PointerTest, AClickNeedsThePressAndTheReleaseOverTheSameElement) {
    RectTransform& root = canvas->rectTransform();
    Image* a = MakeImage("A", root.transform(), {-200, 0}, {200, 200});
    Image* b = MakeImage("B", root.transform(), {200, 0}, {200, 200});
    Record(*a);
    Record(*b);
    // A label on A that takes hits: its presses belong to A.
    auto* label = RectTransform::Create("label", &a->rectTransform());
    label->SetSizeDelta({100, 40});
    label->gameObject().AddComponent<engine::Text>()->text = "A";

    // The label covers x -250 to -150 and y -20 to 20, so onA at (-130, 70) touches A itself and
    // misses the label. The point at y 600 is far above both images.
    const Vector2 onA = ScreenAt({-130, 70}), onB = ScreenAt({200, 0}), nowhere = ScreenAt({0, 600});
    struct Case {
        const char* what;
        Vector2 press, release;
        bool sameFrame;
        Strings expected;
    };
    const Case cases[] = {
        {"over A", onA, onA + Vector2(-30, -20), false, {"A down", "A up", "A click"}},
        {"within one frame", onA, onA, true, {"A down", "A up", "A click"}},
        {"dragged onto B", onA, onB, false, {"A down", "A up"}},
        {"dragged off", onA, nowhere, false, {"A down", "A up"}},
        {"pressed elsewhere", nowhere, onA, false, {}},
        {"on the label", ScreenAt({-200, 0}), ScreenAt({-200, 0}), false, {"A down", "A up", "A click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        Input::PressPointer(c.press);
        // Without this block press and release are taken in by the same frame, which must still
        // give a full click. With it, the pointer is held for two frames and passes the midpoint;
        // on the way from A to B that is (35, 35), over neither image.
        if (!c.sameFrame) {
            Step();
            Input::MovePointer((c.press + c.release) * 0.5f);
            Step();
        }
        Input::ReleasePointer(c.release);
        Step();
        EXPECT_EQ(events, c.expected);
    }
}

// A button's touch area is its whole picture: a badge that sticks out of its rectangle (not a raycast
// target itself, as the layout's decorations are) takes the button's presses, unless it is hidden or its
// branch blocks no raycasts; the handler's own graphic still needs to be a raycast target.
TEST_F(PointerTest, AButtonsTouchAreaIsItsWholePicture) {
    // Only the badge is altered in these cases, so whenever it stops counting, the same tap
    // reaches the back.
    struct Case {
        const char* what;
        std::function<void(Image& button, Image& badge)> change;
        Strings expected;
    };
    const Strings button = {"button down", "button up", "button click"};
    const Strings back = {"back down", "back up", "back click"};
    const std::vector<Case> cases = {
        {"the badge as laid out", [](Image&, Image&) {}, button},
        {"a badge drawn clear", [](Image&, Image& b) { b.color.a = 0; }, back},
        {"a badge whose branch blocks no raycasts",
         [](Image&, Image& b) { b.gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; }, back},
        {"a badge inactive", [](Image&, Image& b) { b.gameObject().SetActive(false); }, back},
        // A handler's own graphic takes hits only as a raycast target.
        {"a badge that handles the pointer itself", [this](Image&, Image& b) { Record(b); }, back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        auto* layer = RectTransform::Create("layer", &canvas->rectTransform());
        Record(*MakeImage("back", layer->transform(), {0, 0}, {800, 800}));
        Image* btn = MakeImage("button", layer->transform(), {0, 0}, {300, 100});
        Record(*btn);
        // Centred on the button's right edge: its outer half lies outside the button's rectangle.
        Image* badge = MakeImage("badge", btn->transform(), {150, 0}, {80, 80});
        // With this off the badge takes no hits in its own right, so a tap on it can reach the
        // button only as part of the button's picture.
        badge->raycastTarget = false;
        c.change(*btn, *badge);
        // The button ends at x 150 and the badge spans 110 to 190, so 175 lies on the badge and
        // outside the button, with the back still underneath.
        Tap(ScreenAt({175, 0}));
        EXPECT_EQ(events, c.expected);
        engine::DestroyImmediate(&layer->gameObject());
    }
}

TEST_F(PointerTest, OnlyThePrimaryButtonByDefaultAndHandlersSeeWhich) {
    struct ButtonSeen : engine::Component, engine::IPointerClickHandler {
        std::vector<PointerButton> seen;
        void OnPointerClick(engine::PointerEventData& e) override { seen.push_back(e.button); }
    };
    Image* img = MakeImage("img", canvas->transform(), {0, 0}, {100, 100});
    auto* h = img->gameObject().AddComponent<ButtonSeen>();
    const Vector2 p = ScreenAt({0, 0});
    // Both halves of the click are fed before a single Step, so one frame delivers the whole click
    // to the handler.
    auto click = [&](PointerButton b) {
        Input::PressPointer(p, b);
        Input::ReleasePointer(p, b);
        Step();
    };
    click(PointerButton::Right);
    click(PointerButton::Left);
    EXPECT_EQ(h->seen, std::vector<PointerButton>{PointerButton::Left});

    // The list is not cleared, so the right click that was ignored before is now appended after
    // the earlier left one.
    engine::EventSystem::current()->primaryButtonOnly = false;
    click(PointerButton::Right);
    EXPECT_EQ(h->seen, (std::vector<PointerButton>{PointerButton::Left, PointerButton::Right}));
}

TEST_F(PointerTest, ButtonClicksOnlyWhileInteractableAndRunsLayoutListenersFirst) {
    Image* img = MakeImage("play", canvas->transform(), {0, 0}, {300, 120});
    auto* button = img->gameObject().AddComponent<engine::Button>();
    Strings calls;
    button->onClick.AddPersistentListener([&] { calls.push_back("layout"); });
    button->onClick.AddListener([&] { calls.push_back("code"); });
    // Two listeners are attached, but the count covers only the persistent one.
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1);

    const Vector2 p = ScreenAt({0, 0});
    Tap(p);
    EXPECT_EQ(calls, (Strings{"layout", "code"}));

    // Code clears what code added; the layout's binding stays.
    button->onClick.RemoveAllListeners();
    calls.clear();
    Tap(p);
    EXPECT_EQ(calls, Strings{"layout"});

    calls.clear();
    // Two separate switches are tried in turn: the button's own flag, then a group on its object.
    // The flag is restored before the second tap so that the group alone has to stop it.
    button->interactable = false;
    Tap(p);
    button->interactable = true;
    img->gameObject().AddComponent<engine::CanvasGroup>()->interactable = false;
    Tap(p);
    EXPECT_TRUE(calls.empty());
    Step();
    // The button's own flag is true again here, so the disabled tint follows from the group.
    EXPECT_EQ(img->stateTint(), button->disabledColor);

    // A press raised by code has no pointer and always counts as the primary button.
    img->gameObject().GetComponent<engine::CanvasGroup>()->interactable = true;
    // No Step follows: the listeners have already run when the call returns. The code listener was
    // removed above, which leaves the layout's one.
    EXPECT_TRUE(engine::ExecuteEvents::RaisePointerClick(img->gameObject()));
    EXPECT_EQ(calls, Strings{"layout"});
}

TEST_F(PointerTest, ListenersOfDestroyedReceiversAreSkipped) {
    struct Receiver : engine::Component {
        // The counter lives in the test and not in the receiver, so it can still be read after the
        // receiver is destroyed.
        int* hits = nullptr;
        void Hit() { ++*hits; }
    };
    int hits = 0;
    auto* r = GameObject::Create("receiver")->AddComponent<Receiver>();
    r->hits = &hits;
    engine::UIEvent<> onClick;
    onClick.AddPersistentListener(r, &Receiver::Hit);
    onClick.AddListener(r, &Receiver::Hit);
    onClick.Invoke();
    EXPECT_EQ(hits, 2);
    // The same method is bound twice, so the first Invoke adds 2. This call drops only the one
    // added by code; the persistent binding stays and brings the total to 3.
    onClick.RemoveListener(r, &Receiver::Hit);
    onClick.Invoke();
    EXPECT_EQ(hits, 3);
    engine::DestroyImmediate(&r->gameObject());
    onClick.Invoke();
    EXPECT_EQ(hits, 3);

    // A listener that removes a later one stops it from running in the same invocation.
    engine::UIEvent<> chain;
    int later = 0;
    // The delegate is kept in a variable so that the first listener can name the very one it
    // removes.
    engine::Delegate<void()> second = [&] { ++later; };
    chain.AddListener([&] { chain.RemoveListener(second); });
    chain.AddListener(second);
    chain.Invoke();
    EXPECT_EQ(later, 0);
}

TEST_F(PointerTest, LayoutListenersSwitchedOffAreSkippedAndKeepTheirPlace) {
    engine::UIEvent<> onClick;
    Strings calls;
    onClick.AddPersistentListener([&] { calls.push_back("first"); });
    onClick.AddPersistentListener([&] { calls.push_back("second"); });
    onClick.AddListener([&] { calls.push_back("code"); });
    onClick.SetPersistentListenerState(0, false);
    onClick.SetPersistentListenerState(7, false);  // no such listener: nothing changes
    EXPECT_FALSE(onClick.GetPersistentListenerState(0));
    EXPECT_FALSE(onClick.GetPersistentListenerState(7));
    onClick.Invoke();
    EXPECT_EQ(calls, (Strings{"second", "code"}));

    // Switched on again from inside the event: the listener is back in its place at the next Invoke.
    calls.clear();
    engine::UIEvent<> takeover;
    takeover.AddPersistentListener([&] { calls.push_back("layout"); });
    takeover.SetPersistentListenerState(0, false);
    // In the first Invoke the persistent listener's turn has passed by the time this one switches
    // it on, so nothing is logged until the second. The final count stays 1, whatever the
    // listener's state.
    takeover.AddListener([&] { takeover.SetPersistentListenerState(0, true); });
    takeover.Invoke();
    EXPECT_TRUE(calls.empty());
    takeover.Invoke();
    EXPECT_EQ(calls, Strings{"layout"});
    EXPECT_EQ(takeover.GetPersistentEventCount(), 1);
}

TEST_F(PointerTest, InputTakesFedEventsInAtTheNextFrame) {
    int backs = 0;
    Input::onBackPressed().Add([&] { ++backs; });
    Input::PressPointer({10, 20});
    Input::ReleasePointer({12, 22});
    Input::PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Input::GetMouseButtonDown());  // not before the frame takes it in
    Step();
    // A press and a release within one frame both show up, although the button ends up not held.
    // The position is that of the last event, and both events stay in the list.
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_EQ(Input::mousePosition(), Vector2(12, 22));
    EXPECT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(Input::backPressed());
    EXPECT_EQ(backs, 1);

    // Escape was never released, so feeding it again is a repeat, while the pointer was released
    // and so counts as newly pressed.
    Input::PressPointer({5, 5});
    Input::PressKey(engine::KeyCode::Escape);  // a repeat of a held key is not a new press
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
    // Nothing is fed before this frame: the one-frame signals drop back to false, while the button
    // and the key still read as held.
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::Escape));
    EXPECT_FALSE(Input::backPressed());
    EXPECT_EQ(backs, 2);  // the platform decides what a back press is; each one fed counts
}

}  // namespace
