/*
 * Derives a rectangle from anchors, pivot, anchored position and size delta, and keeps its
 * position in step with the Transform in both directions. `written_` holds the local x and y last
 * written or taken over; a Transform that differs from it was moved from elsewhere, and Sync turns
 * that move into a new anchored position. Otherwise Sync writes the layout's position to the
 * Transform. Setters call Sync before changing a field and Apply afterwards, or a pending outside
 * move would be overwritten. The size is worked out through the parent chain on each call of
 * rect().
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/core/game_object.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    return Create(std::move(name), parent ? &parent->transform() : static_cast<Transform*>(nullptr));
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Without a parent rectangle the size is zero, so the anchors add nothing and the size delta is
// the whole size.
Vector2 RectTransform::ParentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->rect().size() : Vector2::zero();
}

// With a parent 400 wide, anchors 0 to 1, size delta -20 and pivot 0.5, the width is 380 and x is
// -190.
Rect RectTransform::rect() const {
    const Vector2 parent = ParentSize();
    const Vector2 size{parent.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parent.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return Vector2::zero();
    const Rect pr = p->rect();
    // The point between the anchors at the pivot's proportion: with both anchors at one point it is that
    // point; stretched, the pivot's place within the anchored area.
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    // The result is in the parent's local space, whose origin is the parent's pivot: a width of
    // 400 with pivot 0.5 starts at -200, so anchor 0.75 lies at 100.
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::Sync() const {
    Transform& t = transform();
    const Vector3 lp = t.localPosition();
    const Vector2 ref = AnchorReference();
    if (!hasWritten_ || lp.x != written_.x || lp.y != written_.y) {
        // Moved through the Transform since we last placed it (a tween, a world move, a new parent that
        // kept the world position): that is the new anchored position.
        anchored_ = {lp.x - ref.x, lp.y - ref.y};
        // The Transform already holds the new position; recording it keeps the next Sync from
        // taking the same move over twice.
        written_ = {lp.x, lp.y};
        hasWritten_ = true;
        return;
    }
    // When a parent with pivot 0.5 grows from 400 to 600, a child anchored to its right edge at
    // -10 moves from 190 to 290.
    const Vector2 want = ref + anchored_;
    if (want.x != lp.x || want.y != lp.y) t.SetLocalPosition({want.x, want.y, lp.z});
    written_ = want;
}

// Writes without looking for an outside move, so callers run Sync first. The z of the local
// position is kept.
void RectTransform::Apply() {
    Transform& t = transform();
    const Vector3 lp = t.localPosition();
    const Vector2 want = AnchorReference() + anchored_;
    t.SetLocalPosition({want.x, want.y, lp.z});
    written_ = want;
    hasWritten_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchored_ = v;
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    anchorMin_ = v;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

// The anchored position is kept, so the rectangle itself shifts: with anchors at one point and
// width 100, going from pivot 0.5 to 0 moves it 50 to the right.
void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    Apply();
}

// With size delta -20, pivot 0.5 and anchored position 0, the offsets are 10 here and -10 in
// offsetMax.
Vector2 RectTransform::offsetMin() const {
    Sync();
    return anchored_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    Sync();
    return anchored_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and leaves offsetMax unchanged: the size loses `delta`, and the
// pivot's shift by its share of `delta` makes up for that at the far corner.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 delta = v - offsetMin();
    Sync();
    sizeDelta_ -= delta;
    anchored_ += Vector2::Scale(delta, Vector2::one() - pivot_);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 delta = v - offsetMax();
    Sync();
    sizeDelta_ += delta;
    anchored_ += Vector2::Scale(delta, pivot_);
    Apply();
}

void RectTransform::Stretch() {
    Sync();
    anchorMin_ = Vector2::zero();
    anchorMax_ = Vector2::one();
    sizeDelta_ = Vector2::zero();
    anchored_ = Vector2::zero();
    Apply();
}

// For a parent 400 wide and anchors 0 to 1, a size of 300 needs a delta of -100. The pivot stays
// in place, so the rectangle grows or shrinks around it.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parent = ParentSize();
    Sync();
    if (i == 0)
        sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    // Local axes point right and up, so an inset from the right or top counts negatively. Top
    // inset 10 with size 40 and pivot 0.5 gives -10 - 20 = -30. The other axis is left as it was.
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchored_.x = fromEnd ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchored_.y = fromEnd ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
    }
    Apply();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Ancestors first, so that the whole chain stands where its rectangles say.
    std::vector<const RectTransform*> chain;
    // The chain ends at the first parent without a RectTransform; rectangles above that are not
    // synced.
    for (const RectTransform* r = this; r; r = r->parentRect())
        chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Sync();
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners)
        c = transform().TransformPoint(c);
    return corners;
}

}  // namespace engine
