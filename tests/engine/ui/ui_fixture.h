#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace mf::test {

// Writes every pointer event it receives as "<name> down|up|click".
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Write("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Write("click"); }

private:
    void Write(const char* what) {
        if (log) log->push_back(name() + " " + what);
    }
};

// A 1080 × 1920 screen with an overlay canvas scaled from the 1080 × 1920 reference (one canvas unit per
// pixel), whose centre is the screen's centre.
class UITest : public EngineTest {
protected:
    UITest() {
        engine::Screen::SetResolution(1080, 1920);
        canvas = MakeCanvas("Canvas");
    }

    engine::Canvas* MakeCanvas(const std::string& name, int order = 0) {
        auto* rt = engine::RectTransform::Create(name);
        auto* c = rt->gameObject().AddComponent<engine::Canvas>();
        c->sortingOrder = order;
        rt->gameObject().AddComponent<engine::CanvasScaler>();
        return c;
    }

    // An image of `size` centred at `position` (canvas units from the parent's centre).
    engine::Image* MakeImage(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                             engine::Vector2 size) {
        auto* rt = engine::RectTransform::Create(name, &parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt->gameObject().AddComponent<engine::Image>();
    }

    PointerRecorder* Record(engine::Component& on) {
        auto* r = on.gameObject().AddComponent<PointerRecorder>();
        r->log = &events;
        return r;
    }

    // Screen pixels of a canvas point (the canvas is the screen, centred).
    static engine::Vector2 ScreenAt(engine::Vector2 canvasPoint) {
        return {540 + canvasPoint.x, 960 + canvasPoint.y};
    }

    void Tap(engine::Vector2 screen) {
        engine::Input::PressPointer(screen);
        Step();
        engine::Input::ReleasePointer(screen);
        Step();
    }

    engine::Canvas* canvas = nullptr;
    std::vector<std::string> events;
};

}  // namespace mf::test
