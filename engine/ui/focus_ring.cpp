#include "engine/ui/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {
namespace {
// The ring stands a little outside the button, so it reads on any button colour: a light bar with a dark
// bar inside it.
constexpr float RingOutset = 10;
constexpr float RingWidth = 8;
constexpr float InkWidth = 4;
const Color RingColor{1.0f, 0.93f, 0.35f, 1};
const Color InkColor{0.12f, 0.08f, 0.2f, 0.9f};

struct ScreenBox {
    Vector2 min, max;
    Vector2 middle() const { return (min + max) * 0.5f; }
};

bool Pressable(const Component* c) {
    const auto* f = dynamic_cast<const IFocusable*>(c);
    return f && f->CanTakeFocus();
}

ScreenBox BoxOf(const Component& element) {
    const auto* rect = element.gameObject().GetComponent<RectTransform>();
    if (!rect) return {};
    const auto corners = rect->GetWorldCorners();
    const auto* canvas = element.gameObject().GetComponentInParent<Canvas>();
    const Camera* camera = canvas ? canvas->drawingCamera() : nullptr;
    const Vector2 a = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const Vector2 b = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Reading order: a button whose middle lies above the other's box (screen y grows upwards) comes first;
// side by side, the left one.
bool ReadsBefore(const ScreenBox& a, const ScreenBox& b) {
    const bool sameRow = a.middle().y <= b.max.y && a.middle().y >= b.min.y;
    const bool sameRowBack = b.middle().y <= a.max.y && b.middle().y >= a.min.y;
    if (!(sameRow || sameRowBack)) return a.middle().y > b.middle().y;
    return a.middle().x < b.middle().x;
}

void Bar(RectTransform* ring, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax,
         Color color) {
    RectTransform* bar = RectTransform::Create("FocusBar", ring);
    bar->SetAnchors(anchorMin, anchorMax);
    bar->SetOffsetMin(offsetMin);
    bar->SetOffsetMax(offsetMax);
    auto* image = bar->gameObject().AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
}

// Four bars along the edges of a rectangle `outset` outside its parent's, `width` thick.
void Frame(RectTransform* ring, float outset, float width, Color color) {
    const float o = outset, w = width;
    Bar(ring, {0, 1}, {1, 1}, {-o, o - w}, {o, o}, color);    // top
    Bar(ring, {0, 0}, {1, 0}, {-o, -o}, {o, -o + w}, color);  // bottom
    Bar(ring, {0, 0}, {0, 1}, {-o, -o}, {-o + w, o}, color);  // left
    Bar(ring, {1, 0}, {1, 1}, {o - w, -o}, {o, o}, color);    // right
}
}  // namespace

Vector2 ScreenMiddle(const Component& element) { return BoxOf(element).middle(); }

FocusRing::~FocusRing() { DropRing(); }

std::vector<Component*> FocusRing::Focusables(GameObject& root) {
    std::vector<Component*> all, buttons;
    root.GetComponentsInChildren<Component>(all);
    // One per object: an object may carry more than one clickable component.
    for (Component* c : all)
        if (Pressable(c) && (buttons.empty() || &buttons.back()->gameObject() != &c->gameObject()))
            buttons.push_back(c);
    CanvasUpdate::Run();
    std::vector<std::pair<ScreenBox, Component*>> placed;
    placed.reserve(buttons.size());
    for (Component* b : buttons) placed.emplace_back(BoxOf(*b), b);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return ReadsBefore(a.first, b.first); });
    for (std::size_t i = 0; i < placed.size(); ++i) buttons[i] = placed[i].second;
    return buttons;
}

void FocusRing::SetRoot(GameObject* root, std::string_view preferred) {
    if (root == root_.get() && preferred == preferred_) return;
    root_ = root;
    focused_ = nullptr;
    preferred_ = preferred;
    moved_ = false;
    settle_ = SettleFrames;
    DropRing();
    if (root) focused();
}

void FocusRing::SetVisible(bool visible) {
    visible_ = visible;
    if (visible) focused();
    PlaceRing();
}

Component* FocusRing::Preferred() const {
    if (!root_ || preferred_.empty()) return nullptr;
    std::vector<Component*> all;
    root_->GetComponentsInChildren<Component>(all);
    for (Component* c : all)
        if (c->gameObject().name() == preferred_ && Pressable(c)) return c;
    return nullptr;
}

Component* FocusRing::focused() {
    if (!root_) return nullptr;
    Component* now = focused_.get();
    if (!moved_ && !preferred_.empty()) {
        // No layout needed to find a button by name: this runs every frame the preferred one is missing.
        if (Component* wanted = Preferred()) {
            if (wanted != now) Focus(wanted);
            return wanted;
        }
    }
    const bool settling = !moved_ && preferred_.empty() && settle_ > 0;
    if (now && Pressable(now) && !settling) return now;
    const std::vector<Component*> buttons = Focusables(*root_);
    Component* chosen = buttons.empty() ? nullptr : buttons.front();
    for (Component* b : buttons)
        if (!preferred_.empty() && b->gameObject().name() == preferred_) chosen = b;
    Focus(chosen);
    return focused_.get();
}

void FocusRing::Step(int by) {
    if (!root_) return;
    moved_ = true;
    const std::vector<Component*> buttons = Focusables(*root_);
    if (buttons.empty()) return Focus(nullptr);
    const auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    const int count = static_cast<int>(buttons.size());
    const int from = at == buttons.end() ? (by > 0 ? -1 : 0) : static_cast<int>(at - buttons.begin());
    Focus(buttons[static_cast<std::size_t>(((from + by) % count + count) % count)]);
}

void FocusRing::Move(Direction direction) {
    Component* from = focused();
    if (!root_ || !from) return;
    moved_ = true;
    const Vector2 way = direction == Direction::Up     ? Vector2{0, 1}
                        : direction == Direction::Down ? Vector2{0, -1}
                        : direction == Direction::Left ? Vector2{-1, 0}
                                                       : Vector2{1, 0};
    const Vector2 start = ScreenMiddle(*from);
    Component* best = nullptr;
    float bestScore = 0;
    for (Component* b : Focusables(*root_)) {
        if (b == from) continue;
        const Vector2 d = ScreenMiddle(*b) - start;
        const float along = d.x * way.x + d.y * way.y;
        const float across = std::fabs(d.x * way.y - d.y * way.x);
        // Within 60 degrees either side of the way asked; straight ahead counts most.
        if (along <= 0 || across > along * 1.8f) continue;
        const float score = along + across * 2;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) return Focus(best);
    Step(direction == Direction::Up || direction == Direction::Left ? -1 : 1);
}

bool FocusRing::Press() {
    Component* element = focused();
    if (!element) return false;
    Click(*element);
    return true;
}

void FocusRing::Click(Component& element) {
    GameObject& target = element.gameObject();
    Ref<GameObject> alive(&target);
    ExecuteEvents::RaisePointerDown(target);
    if (alive) ExecuteEvents::RaisePointerUp(target);
    if (alive) ExecuteEvents::RaisePointerClick(target);
}

void FocusRing::Refresh() {
    if (!root_) return DropRing();
    if (settle_ > 0) --settle_;
    // A hidden ring has nothing to place; its focus is found when it is asked for.
    if (!visible_) return;
    focused();
    PlaceRing();
}

void FocusRing::Focus(Component* element) {
    if (element != focused_.get()) DropRing();
    focused_ = element;
    PlaceRing();
}

void FocusRing::PlaceRing() {
    Component* button = focused_.get();
    if (!visible_ || !button) return DropRing();
    auto* parent = button->gameObject().GetComponent<RectTransform>();
    if (!parent) return DropRing();
    if (GameObject* ring = ring_.get(); ring && &ring->transform().parent()->gameObject() == &button->gameObject()) {
        ring->transform().SetAsLastSibling();
        return;
    }
    DropRing();
    RectTransform* ring = RectTransform::Create("FocusRing", parent);
    ring->SetAnchors({0, 0}, {1, 1});
    ring->SetOffsetMin({0, 0});
    ring->SetOffsetMax({0, 0});
    // A button that lays out its own children (a picture over a caption) leaves the ring where it is.
    ring->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    // The ring stands outside the button: drawn under it, it would count as the button's picture and take
    // taps there, and a tap that hides the ring would lose its release.
    ring->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Frame(ring, RingOutset, RingWidth, RingColor);
    Frame(ring, RingOutset - RingWidth, InkWidth, InkColor);
    ring_ = &ring->gameObject();
}

void FocusRing::DropRing() {
    if (GameObject* ring = ring_.get()) Destroy(ring);
    ring_ = nullptr;
}

}  // namespace engine
