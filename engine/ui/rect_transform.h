#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// The rectangle of an interface object, laid out in its parent's rectangle. It sits beside the object's
// Transform: anchors (normalised points of the parent's rectangle), pivot (the normalised point of this
// rectangle that the position refers to), anchored position (from the anchor reference point to the pivot)
// and size delta (the size beyond the distance between the anchors) decide where the rectangle is and how
// large; the position is written into the Transform's local position, in units of the parent's space.
//
// The Transform stays the one place of the position: a tween of the local position (or a world move)
// moves the rectangle, and the next read of the rectangle takes that over as its anchored position. When
// the parent's rectangle changes size the anchored position is kept and the local position follows, which
// is what anchoring to a corner or an edge means. The rectangle is brought up to date when it is read and
// by the canvas update before drawing and before pointer hits are found.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // A new interface object under `parent` (or at the root of the active scene).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    static RectTransform* Create(std::string name, RectTransform* parent);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    // The lower-left and upper-right corners relative to the anchors (the stretch insets).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Anchors over the whole parent, no insets: the rectangle is the parent's.
    void Stretch();

    // The rectangle in its own local space: the pivot is at (0, 0).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }

    // Sets the size along an axis (the size delta is worked out from the anchors).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rectangle `inset` from it with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners bottom left, top left, top right, bottom right, in local or world space.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The interface rectangle of the parent object, or null.
    RectTransform* parentRect() const;

    // Brings this rectangle's local position up to date (see above).
    void Sync() const;

protected:
    bool IsBehaviour() const override { return false; }

private:
    Vector2 AnchorReference() const;
    Vector2 ParentSize() const;
    void Apply();

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchored_;
    mutable Vector2 written_;
    mutable bool hasWritten_ = false;
};

}  // namespace engine
