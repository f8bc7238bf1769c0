/*
 * Keeps the list of enabled canvases and answers questions about scale, sorting and camera by way
 * of the root canvas. The root is searched for on every call and not cached, so reparenting or
 * disabling a canvas takes effect at once, at the cost of a walk up the hierarchy.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/process_state.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {
std::vector<Canvas*>& Enabled() {
    static ProcessLocal<std::vector<Canvas*>> list;
    return *list;
}
}  // namespace

const std::vector<Canvas*>& Canvas::all() {
    return Enabled();
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
    // Interface needs pointer events; the event system runs from the first canvas on.
    EventSystem::current();
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root ? root->scaleFactor_ : scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // A zero, negative, infinite or NaN factor leaves the old one in place; FitRootCanvas divides
    // by this value.
    if (std::isfinite(factor) && factor > 0) scaleFactor_ = factor;
}

// Climbs to the top without stopping at the first hit, so the outermost active canvas wins and
// disabled ones are passed over. It starts from this canvas, so the result is never null.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

Camera* Canvas::drawingCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = root->worldCamera_.get();
    // Null here makes a camera-mode canvas with a missing or disabled camera behave as an overlay.
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

int Canvas::sortingLayerValue() const {
    const Canvas* c = (overrideSorting || isRootCanvas()) ? this : rootCanvas();
    return SortingLayer::GetLayerValueFromName(c->sortingLayerName);
}

int Canvas::effectiveSortingOrder() const {
    return (overrideSorting || isRootCanvas()) ? sortingOrder : rootCanvas()->sortingOrder;
}

Rect Canvas::pixelRect() const {
    if (Camera* cam = drawingCamera()) return cam->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::ForceUpdateCanvases() {
    CanvasUpdate::Run();
}

}  // namespace engine
