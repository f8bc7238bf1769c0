// Every button of every screen and dialog answers a tap anywhere on its picture: the tap table. For each
// button the player can reach, the middle of each part of its picture (its own image, icon, label, a badge
// that sticks out) is hit-tested through the event system, and a real tap (pointer down and up through
// engine::Input, delivered by the EventSystem) at the middle of the part farthest from the button's own
// middle must run its click, and for the buttons named below, do what the player expects of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/desktop/video_overlay.h"
#include "game/ui/dialogs/import_save_dialog.h"
#include "tests/game/ui/interface_tour.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// A button as the tap table sees it: its object, its click event, and the graphics of its picture.
struct TapTarget {
    engine::Ref<GameObject> object;
    engine::UIEvent<>* onClick;
    std::vector<engine::Graphic*> picture;
};

GameObject* HandlerOf(GameObject* go) {
    return go ? engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(go) : nullptr;
}

const GameObject& RootOf(const GameObject& go) {
    const engine::Transform* t = &go.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

class TapTableTest : public mf::test::InterfaceTourTest {
protected:
    // The pictures' graphics: the button's own and those below it that draw (not another button's, not
    // in a branch that blocks no raycasts).
    static void CollectPicture(GameObject& go, GameObject& button, std::vector<engine::Graphic*>& out) {
        if (!go.activeInHierarchy()) return;
        if (&go != &button && HandlerOf(&go) == &go) return;
        if (auto* group = go.GetComponent<engine::CanvasGroup>(); group && group->isActiveAndEnabled() && !group->blocksRaycasts)
            return;
        for (engine::Graphic* g : go.GetComponents<engine::Graphic>())
            if (g->isActiveAndEnabled() && (g->raycastTarget || g->color.a > 0)) out.push_back(g);
        for (int i = 0; i < go.transform().childCount(); ++i) CollectPicture(go.transform().GetChild(i)->gameObject(), button, out);
    }

    static std::vector<TapTarget> Buttons() {
        std::vector<TapTarget> out;
        auto add = [&](engine::Component& c, engine::UIEvent<>* onClick) {
            if (!c.isActiveAndEnabled() || !c.gameObject().GetComponentInParent<engine::Canvas>()) return;
            TapTarget t{&c.gameObject(), onClick, {}};
            CollectPicture(c.gameObject(), c.gameObject(), t.picture);
            if (!t.picture.empty()) out.push_back(std::move(t));
        };
        for (AnimatedButton* b : engine::SceneManager::FindObjectsOfType<AnimatedButton>())
            if (b->Interactable()) add(*b, &b->onClick());
        for (engine::Button* b : engine::SceneManager::FindObjectsOfType<engine::Button>())
            if (b->IsInteractable()) add(*b, &b->onClick);
        return out;
    }

    static bool OnScreen(Vector2 p) {
        return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width()) &&
               p.y < static_cast<float>(engine::Screen::height());
    }

    void TapAt(Vector2 at) {
        engine::Input::PressPointer(at);
        Run(1.0 / 60);
        engine::Input::ReleasePointer(at);
        Run(1.0 / 60);
    }

    int CopiesInFolder() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(copyFolder)) n += e.path().extension() == ".mfsave";
        return n;
    }

    // What the named buttons do, as the player sees it; `stop` is the dialog the tap was made on.
    std::map<std::string, std::function<bool(const Stop& stop)>> Expected() {
        using namespace Dialogs;
        auto opens = [](const char* dialog) { return [dialog](const Stop&) { return Dialog::CheckDialogShowing(dialog); }; };
        return {
            {"CoinCounter", opens(ShopDialog::Name)},
            {"SettingsButton", opens(SettingsDialog::Name)},
            {"PauseSettingsButton", opens(SettingsDialog::Name)},
            {"IdleRewardEntry", opens(IdleRewardDialog::Name)},
            // The opening shows, and stays an open dialog when a guide leaves as it opens.
            {"PlayButton", opens(BattleDialog::Name)},
            // The drag guide's touch area takes the press (the board picks the stack up) and the guide goes.
            {"GuideTouch", [](const Stop&) { return !Dialog::CheckDialogShowing("GuideDialog"); }},
            {"PauseButton", opens(PauseDialog::Name)},
            {"ImportButton", opens(ImportSaveDialog::Name)},
            {"ExportButton", [this, before = CopiesInFolder()](const Stop&) { return CopiesInFolder() > before; }},
            {"CopyButton0",
             [](const Stop&) {
                 auto* d = Showing<ImportSaveDialog>(ImportSaveDialog::Name);
                 return d && d->confirmStage && d->confirmStage->activeSelf();
             }},
            {"QuitButton", [](const Stop&) { return engine::Application::quitRequested(); }},
            {"BringBackButton", [](const Stop&) { return engine::Application::TakeRestartRequest(); }},
            {"ResumeButton", [](const Stop&) { return !Dialog::CheckDialogShowing(PauseDialog::Name); }},
        };
    }
};

TEST_P(TapTableTest, EveryButtonAnswersATapOnItsWholePicture) {
    std::ostringstream table;
    table << "tap table at " << GetParam().first << "x" << GetParam().second << "\n";
    table << "  stop                                  button                  parts  tapped at      action\n";
    std::set<std::string> faults;
    const std::vector<Stop> stops = Stops();
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        Visit(stop);
        // Each reachable button, by its path: the screen is opened afresh for every tap.
        std::vector<std::string> reachable;
        for (const TapTarget& button : Buttons()) {
            GameObject& go = *button.object;
            int parts = 0;
            bool covered = false;
            for (engine::Graphic* part : button.picture) {
                const engine::Rect r = WindowGameTest::OnScreen(part->rectTransform());
                if (!OnScreen(r.center())) continue;
                // The part's middle and, a little inside, its four corners: all of the picture answers.
                const Vector2 inset = r.size() * 0.15f;
                const Vector2 samples[] = {r.center(), r.min() + inset, r.max() - inset, {r.xMin() + inset.x, r.yMax() - inset.y},
                                           {r.xMax() - inset.x, r.yMin() + inset.y}};
                bool own = true;
                for (const Vector2 at : samples) {
                    if (!OnScreen(at)) continue;
                    engine::UIRaycastResult hit;
                    GameObject* by = engine::EventSystem::current()->Raycast(at, hit) && hit.interactable
                                         ? HandlerOf(hit.gameObject.get())
                                         : nullptr;
                    if (by == &go) continue;
                    // Under another screen or dialog drawn above it (the hit was the topmost), a button is out
                    // of reach, not broken; within its own screen or dialog every part must be its own.
                    if (hit.gameObject && &RootOf(*hit.gameObject) != &RootOf(go)) {
                        covered = true;
                        break;
                    }
                    own = false;
                    char where[40];
                    std::snprintf(where, sizeof where, " at (%.0f, %.0f)", at.x, static_cast<float>(engine::Screen::height()) - at.y);
                    faults.insert(stop.name + ": " + PathOf(go) + ": a tap on " + part->gameObject().name() + where + " goes to " +
                                  (by ? PathOf(*by) : hit.gameObject ? PathOf(*hit.gameObject) : std::string("nothing")));
                }
                if (covered) break;
                parts += own;
            }
            if (!covered && parts > 0) reachable.push_back(PathOf(go));
        }
        for (const std::string& path : reachable) {
            Visit(stop, true);
            TapTarget* target = nullptr;
            std::vector<TapTarget> buttons = Buttons();
            for (TapTarget& b : buttons)
                if (PathOf(*b.object) == path) target = &b;
            if (!target) continue;  // a button that comes and goes (a guide's follow-up)
            GameObject* go = target->object.get();
            // The part of the picture farthest from the button's own middle: the one most likely dead.
            const Vector2 middle = WindowGameTest::OnScreen(go->GetComponent<engine::RectTransform>() ? *go->GetComponent<engine::RectTransform>()
                                                                                                    : target->picture[0]->rectTransform())
                                       .center();
            Vector2 at = middle;
            for (engine::Graphic* part : target->picture) {
                const Vector2 c = WindowGameTest::OnScreen(part->rectTransform()).center();
                if (OnScreen(c) && (c - middle).magnitude() > (at - middle).magnitude()) at = c;
            }
            int clicks = 0;
            // Bound as the layout binds (after the layout's own): code may clear the listeners it added.
            target->onClick->AddPersistentListener([&clicks] { ++clicks; });
            const auto expected = Expected();
            const std::string name = go->name();
            const bool isClose = go->GetComponent<AnimatedButton>() && go->GetComponent<AnimatedButton>()->isClose;
            TapAt(at);
            std::string action = clicks > 0 ? "clicked" : "NOTHING";
            if (auto it = expected.find(name); it != expected.end()) {
                const bool ok = it->second(stop);
                action = ok ? "as expected" : "NOT as expected";
                if (!ok) faults.insert(stop.name + ": " + path + ": a tap did not do what it is for");
            } else if (clicks == 0) {
                faults.insert(stop.name + ": " + path + ": a tap at its picture's part did not click it");
            } else if (clicks > 0 && isClose && !stop.dialog.empty()) {
                const bool closed = !Dialogs::Dialog::CheckDialogShowing(stop.dialog);
                action = closed ? "closed" : "NOT closed";
                if (!closed) faults.insert(stop.name + ": " + path + ": a close button that did not close");
            }
            // A video button's video plays over everything: closed, so the next tap finds its screen.
            if (auto* video = engine::SceneManager::FindObjectOfType<Desktop::VideoOverlay>()) {
                video->Close();
                Run(0.1);
            }
            engine::Application::ForgetQuitRequest();
            engine::Application::TakeRestartRequest();
            char row[260];
            std::snprintf(row, sizeof row, "  %-37s %-23s %5zu  (%4.0f,%4.0f)  %s\n", stop.name.c_str(), name.c_str(),
                          target->picture.size(), at.x, static_cast<float>(engine::Screen::height()) - at.y, action.c_str());
            table << row;
        }
    }
    std::printf("%s", table.str().c_str());
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Windows, TapTableTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{900, 700}), TapTableTest::SizeName);

}  // namespace
