#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {
namespace {
// A hit of the layer being walked, held back until the walk ends because the order has to be
// reversed.
struct Candidate {
    Graphic* graphic;
    bool interactable;
};

GameObject* PointerHandler(GameObject& go) {
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(&go);
    GameObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(&go);
    if (!click || !down) return click ? click : down;
    // The nearer of the two: the one that is the other or below it.
    for (const Transform* t = &down->transform(); t; t = t->parent())
        if (&t->gameObject() == click) return down;
    return click;
}

// A raycast target takes hits, and so does every visible graphic drawn under an object that handles
// pointer events (a button's icon, label or badge): a button's touch area is its whole picture, not only
// its own rectangle, so a part that sticks out of it (the "+" at the coin counter's end) answers too. A
// branch that must not (a guide's hand and words on its target) sits under a group that blocks no
// raycasts; the handler's own graphic takes hits only as a raycast target.
bool TakesHits(const GraphicVisit& v) {
    if (!v.blocksRaycasts) return false;
    if (v.graphic.raycastTarget) return true;
    if (v.alpha * v.graphic.color.a <= 0) return false;
    GameObject* handler = PointerHandler(v.graphic.gameObject());
    return handler && handler != &v.graphic.gameObject();
}

// Raycast targets of every canvas layer at a point, topmost first; stops after the first when `firstOnly`.
void Collect(Vector2 p, bool firstOnly, std::vector<UIRaycastResult>& out) {
    std::vector<CanvasItem> items;
    CanvasUpdate::SortedItems(items);
    std::vector<Candidate> hits;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const Ray ray = RectTransformUtility::ScreenPointToRay(it->camera, p);
        hits.clear();
        CanvasUpdate::VisitGraphics(*it, [&](const GraphicVisit& v) {
            if (!v.blocksRaycasts) return;
            Vector3 local;
            if (!RectTransformUtility::RayToLocalPoint(v.localToWorld, ray, local)) return;
            if (!v.graphic.rectTransform().rect().Contains({local.x, local.y})) return;
            if (!TakesHits(v)) return;
            hits.push_back({&v.graphic, v.interactable});
        });
        // Later in the walk means drawn later, on top.
        for (auto h = hits.rbegin(); h != hits.rend(); ++h) {
            out.push_back({h->graphic, &h->graphic->gameObject(), h->interactable});
            if (firstOnly) return;
        }
    }
}

class EventSystemFrame {
public:
    static void Run() {
        if (EventSystem* es = EventSystem::current()) es->Process();
    }
};
}  // namespace

EventSystem::EventSystem(Engine& engine) {
    // The input model must take its events in before we deliver them: make it (and its system) first.
    Input::pointerEvents();
    // The callback holds no pointer to this object; it looks the service up through the current
    // engine each time it runs.
    engine.AddSystem(EnginePhase::Input, [] { EventSystemFrame::Run(); });
}

EventSystem* EventSystem::current() {
    if (!Engine::HasCurrent()) return nullptr;
    return &Engine::Current().Service<EventSystem>();
}

bool EventSystem::Raycast(Vector2 p, UIRaycastResult& result) const {
    std::vector<UIRaycastResult> hits;
    Collect(p, true, hits);
    if (hits.empty()) return false;
    result = hits.front();
    return true;
}

// Old contents of `results` are dropped, so a caller can reuse one vector between calls.
void EventSystem::RaycastAll(Vector2 p, std::vector<UIRaycastResult>& results) const {
    results.clear();
    Collect(p, false, results);
}

bool EventSystem::IsPointerOverGameObject() const {
    UIRaycastResult r;
    return Raycast(Input::mousePosition(), r);
}

// While disabled, events are passed over and not kept for later. A press already recorded stays in
// `presses_` until a matching release or a new press of the same pointer and button.
void EventSystem::Process() {
    if (!enabled) return;
    const std::vector<PointerEvent>& events = Input::pointerEvents();
    bool laidOut = false;
    for (const PointerEvent& e : events) {
        if (e.type == PointerEvent::Type::Move) continue;
        if (primaryButtonOnly && e.button != PointerButton::Left) continue;
        // Layout runs at most once per call, and not at all when every event is a move or is
        // filtered out. Later events of the same frame use that same layout, even if a handler
        // changed something in between.
        if (!laidOut) {
            CanvasUpdate::Run();
            laidOut = true;
        }
        if (e.type == PointerEvent::Type::Down)
            Down(e);
        else
            Up(e);
    }
}

void EventSystem::Down(const PointerEvent& e) {
    // A second press of the same pointer and button without a release in between replaces the first.
    std::erase_if(presses_,
                  [&](const Press& p) { return p.pointerId == e.pointerId && p.button == e.button; });
    UIRaycastResult hit;
    GameObject* raw = Raycast(e.position, hit) ? hit.gameObject.get() : nullptr;
    // The press is recorded even when nothing was hit or the hit is not interactable. Its `press`
    // then stays null and the release ends quietly in Up.
    Press press{e.pointerId, e.button, nullptr, raw, e.position};
    if (raw && hit.interactable) {
        PointerEventData data;
        data.button = e.button;
        data.pointerId = e.pointerId;
        data.position = data.pressPosition = e.position;
        data.rawPointerPress = raw;
        GameObject* target = ExecuteEvents::GetEventHandler<IPointerDownHandler>(raw);
        if (target) {
            data.pointerPress = target;
            ExecuteEvents::Execute<IPointerDownHandler>(
                *target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        } else {
            // Without a down handler nothing is called now; the click handler is just remembered
            // so that the release can reach it.
            target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(raw);
        }
        press.press = target;
    }
    presses_.push_back(press);
}

void EventSystem::Up(const PointerEvent& e) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) {
        return p.pointerId == e.pointerId && p.button == e.button;
    });
    if (it == presses_.end()) return;
    // Copied out before the erase, which invalidates the iterator, so the handlers below work from
    // data that no longer depends on `presses_`.
    const Press press = *it;
    presses_.erase(it);
    GameObject* target = press.press.get();
    if (!target) return;

    PointerEventData data;
    data.button = e.button;
    data.pointerId = e.pointerId;
    data.position = e.position;
    data.pressPosition = press.pressPosition;
    data.rawPointerPress = press.raw;
    data.pointerPress = target;
    // An up handler may destroy the target, in which case no click follows.
    Ref<GameObject> alive(target);
    ExecuteEvents::Execute<IPointerUpHandler>(*target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!alive) return;

    // The search is repeated after the up handlers, so anything they hid or moved already counts.
    // Both ends are compared by handler, not by graphic: pressing a button's label and releasing
    // on its icon still clicks if both resolve to the button.
    UIRaycastResult hit;
    GameObject* over = Raycast(e.position, hit) && hit.interactable ? hit.gameObject.get() : nullptr;
    if (over && ExecuteEvents::GetEventHandler<IPointerClickHandler>(over) == target)
        ExecuteEvents::Execute<IPointerClickHandler>(
            *target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

namespace ExecuteEvents {
namespace {
// The handler is sought from `start` upwards by type and enabled state alone, so canvas groups
// play no part. False means nobody handled the event.
template <class H, class F>
bool Raise(GameObject& start, F&& call) {
    GameObject* target = GetEventHandler<H>(&start);
    if (!target) return false;
    PointerEventData data = PointerEventData::FromCode();
    data.pointerPress = target;
    data.rawPointerPress = &start;
    return Execute<H>(*target, [&](H& h) { call(h, data); });
}
}  // namespace

bool RaisePointerDown(GameObject& target) {
    return Raise<IPointerDownHandler>(
        target, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
}
bool RaisePointerUp(GameObject& target) {
    return Raise<IPointerUpHandler>(target,
                                    [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
}
bool RaisePointerClick(GameObject& target) {
    return Raise<IPointerClickHandler>(
        target, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
}
}  // namespace ExecuteEvents

}  // namespace engine
