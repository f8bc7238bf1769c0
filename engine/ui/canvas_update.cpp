/*
 * Places and sizes the interface, then answers what to draw and in which order. Run fits the root
 * canvases to their pixel areas and lays out their trees; SortedItems lists the canvases that form
 * layers of their own, back to front; VisitGraphics walks one such layer and passes its active
 * graphics to a callback. The last two read transforms and settings as they stand, so Run must
 * come first for them to see the current layout.
 */
#include "engine/ui/canvas_update.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {
// Works from parent to child: a layout group arranges its object before the recursion goes below
// it, so nested groups start from what the outer one has set.
void LayoutTree(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    if (const auto* rt = go.GetComponent<RectTransform>()) rt->Sync();
    for (const auto& c : go.components()) {
        if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->isActiveAndEnabled()) {
            group->Arrange();
            // Only the first active layout group on an object arranges it.
            break;
        }
    }
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        LayoutTree(t.GetChild(i)->gameObject());
}

void FitRootCanvas(Canvas& canvas) {
    const Rect pixels = canvas.pixelRect();
    // The scaler must run before scaleFactor is read below. For 2160 by 3840 pixels and a
    // reference of 1080 by 1920 the scale is 2 and the canvas size 1080 by 1920 units.
    if (auto* scaler = canvas.GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        canvas.SetScaleFactor(scaler->ComputeScaleFactor(pixels.size()));
    const float scale = canvas.scaleFactor();

    RectTransform& rt = canvas.rectTransform();
    const Vector2 size = pixels.size() / scale;
    if (rt.anchorMin() != Vector2::zero() || rt.anchorMax() != Vector2::zero()) rt.SetAnchors({}, {});
    // The centred pivot goes with the position set below, which is the centre of the covered area
    // in both modes.
    if (rt.pivot() != Vector2(0.5f, 0.5f)) rt.SetPivot({0.5f, 0.5f});
    if (rt.sizeDelta() != size) rt.SetSizeDelta(size);

    Transform& t = canvas.transform();
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float worldScale = scale;
    if (Camera* cam = canvas.drawingCamera()) {
        const Transform& ct = cam->transform();
        position = ct.position() + ct.forward() * canvas.planeDistance;
        rotation = ct.rotation();
        // The height of the view at planeDistance, in world units. Divided by the pixel height and
        // multiplied by the scale it gives world units per canvas unit: orthographic size 5, 1000
        // pixels and scale 2 give 10 / 1000 * 2 = 0.02, so the 500 units of canvas height fill the
        // view's 10.
        const float viewHeight = cam->orthographic ? 2.0f * cam->orthographicSize
                                                   : 2.0f * canvas.planeDistance *
                                                         std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f);
        worldScale = pixels.height > 0 ? viewHeight / pixels.height * scale : scale;
    } else {
        position = {pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f, 0};
    }
    t.SetPosition(position);
    t.SetRotation(rotation);
    const Transform* parent = t.parent();
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // Cancels the parent's scale: a world scale of 2 under a parent scale of 4 needs a local 0.5.
    // An axis with parent scale 0 keeps the undivided value.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    t.SetLocalScale(
        {div(worldScale, parentScale.x), div(worldScale, parentScale.y), div(worldScale, parentScale.z)});
    rt.Sync();
}

// rootCanvas passes over disabled canvases, so an overriding canvas with a disabled one between it
// and its root is left out only through this test.
bool AncestorCanvasesEnabled(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (!c->enabled()) return false;
    return true;
}

struct Walker {
    const std::function<void(const GraphicVisit&)>& visit;
    // Shared by all levels of the recursion as a stack: a level appends its graphics from `first`
    // on and cuts them off again before it descends.
    std::vector<Graphic*> scratch;

    void Walk(GameObject& go, const Matrix4x4& m, CanvasGroup::Effect e, bool isRoot) {
        if (!go.activeInHierarchy()) return;
        const Outline* outline = nullptr;
        for (const auto& c : go.components()) {
            auto* ui = dynamic_cast<UIComponent*>(c.get());
            if (!ui) continue;
            switch (ui->uiRole()) {
                case UIComponent::Role::Canvas:
                    // A disabled nested canvas hides its whole branch. An overriding one is an
                    // item of its own in SortedItems, so walking it here as well would visit its
                    // graphics twice.
                    if (!isRoot && (!ui->enabled() || static_cast<Canvas*>(ui)->overrideSorting)) return;
                    break;
                case UIComponent::Role::CanvasGroup:
                    // The root's groups are already in the effect from EffectOn; applying them
                    // again would turn an alpha of 0.5 into 0.25.
                    if (!isRoot && ui->isActiveAndEnabled()) {
                        const auto* g = static_cast<CanvasGroup*>(ui);
                        // `e` is this call's own copy, so the reset reaches this object and its
                        // descendants but not its siblings.
                        if (g->ignoreParentGroups) e = {};
                        e.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
                        e.interactable = e.interactable && g->interactable;
                        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
                    }
                    break;
                case UIComponent::Role::Effect:
                    if (ui->isActiveAndEnabled()) outline = static_cast<Outline*>(ui);
                    break;
                default:
                    break;
            }
        }
        // Graphics are gathered before the first visit, so a callback that adds a component does
        // not disturb the loop over components().
        const std::size_t first = scratch.size();
        for (const auto& c : go.components())
            if (auto* ui = dynamic_cast<UIComponent*>(c.get());
                ui && ui->uiRole() == UIComponent::Role::Graphic && ui->isActiveAndEnabled())
                scratch.push_back(static_cast<Graphic*>(ui));
        // A callback may destroy the object; this reference is tested after the visits, before
        // `go` is used again.
        Ref<GameObject> alive(&go);
        for (std::size_t i = first; i < scratch.size(); ++i)
            visit({*scratch[i], m, e.alpha, e.interactable, e.blocksRaycasts, outline});
        scratch.resize(first);
        if (!alive) return;
        Transform& t = go.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            Transform* child = t.GetChild(i);
            if (!child->gameObject().activeInHierarchy()) continue;
            const Matrix4x4 cm =
                m * Matrix4x4::TRS(child->localPosition(), child->localRotation(), child->localScale());
            Walk(child->gameObject(), cm, e, false);
        }
    }
};
}  // namespace

// Multiplies whole matrices, which keeps the skew of a rotated child under an unevenly scaled
// parent; a single position, rotation and scale could not express it.
Matrix4x4 CanvasUpdate::LocalToWorld(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    const Transform* p = t.parent();
    return p ? LocalToWorld(*p) * local : local;
}

void CanvasUpdate::Run() {
    // A copy: a layout never enables canvases, but a broken one must not invalidate the walk.
    const std::vector<Canvas*> canvases = Canvas::all();
    for (Canvas* c : canvases) {
        // Nested canvases are laid out as part of their root's tree.
        if (!c->isRootCanvas()) continue;
        FitRootCanvas(*c);
        LayoutTree(c->gameObject());
    }
}

void CanvasUpdate::SortedItems(std::vector<CanvasItem>& out) {
    out.clear();
    const std::vector<Camera*>& cameras = RenderWorld::cameras();
    const std::vector<Canvas*>& canvases = Canvas::all();
    std::vector<int> cameraIndex;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        const bool root = c->isRootCanvas();
        if (!root && (!c->overrideSorting || !AncestorCanvasesEnabled(*c))) continue;
        CanvasItem item;
        item.canvas = c;
        item.camera = c->drawingCamera();
        item.sortingLayer = c->sortingLayerValue();
        item.sortingOrder = c->effectiveSortingOrder();
        item.serial = i;
        // -1 marks an overlay. A camera that is not in RenderWorld's list ends up here too, with
        // item.camera cleared.
        int index = -1;
        if (item.camera) {
            auto it = std::find(cameras.begin(), cameras.end(), item.camera);
            if (it != cameras.end())
                index = static_cast<int>(it - cameras.begin());
            else
                item.camera = nullptr;
            item.distance = c->rootCanvas()->planeDistance;
        }
        out.push_back(item);
        cameraIndex.push_back(index);
    }
    std::vector<std::size_t> order(out.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices and not the items, because cameraIndex runs parallel to `out` and would fall
    // out of step.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const CanvasItem &x = out[a], &y = out[b];
        const bool xo = cameraIndex[a] < 0, yo = cameraIndex[b] < 0;
        if (xo != yo) return yo;  // camera-drawn before overlays
        if (cameraIndex[a] != cameraIndex[b]) return cameraIndex[a] < cameraIndex[b];
        if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        // The farther plane comes first, so the nearer one is drawn over it.
        if (x.distance != y.distance) return x.distance > y.distance;
        return x.serial < y.serial;
    });
    std::vector<CanvasItem> sorted;
    sorted.reserve(out.size());
    for (std::size_t i : order)
        sorted.push_back(out[i]);
    out.swap(sorted);
}

void CanvasUpdate::VisitGraphics(const CanvasItem& item,
                                 const std::function<void(const GraphicVisit&)>& visit) {
    if (!item.canvas) return;
    GameObject& root = item.canvas->gameObject();
    Walker w{visit, {}};
    // An overriding nested canvas still inherits the transforms and groups above it, so the walk
    // starts with both already accumulated.
    w.Walk(root, LocalToWorld(root.transform()), CanvasGroup::EffectOn(root), true);
}

}  // namespace engine
