#pragma once

#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// A child's own wishes for its size in a layout group; a negative value means no wish (the graphics and
// groups on the object then decide), `ignoreLayout` leaves the child where it is.
class LayoutElement : public UIComponent {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    Role uiRole() const override { return Role::LayoutElement; }
};

// The sizes a layout works with, along one axis: minimum, preferred (never below the minimum) and
// flexible (a share of the room left over).
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

namespace LayoutUtility {
// What the object's layout element, graphics and layout group ask for along an axis (0 horizontal, 1
// vertical). A layout element's values win where set; otherwise the largest wish of the others.
LayoutSizes GetSizes(const RectTransform& rect, int axis);
}  // namespace LayoutUtility

// Places the active children of its object (those without ignoreLayout) within its rectangle, less the
// padding. See HorizontalOrVerticalLayoutGroup.
class LayoutGroup : public UIComponent {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    Role uiRole() const override { return Role::LayoutGroup; }

    // Positions (and sizes) the children now; the canvas update runs it, parents before children.
    virtual void Arrange() = 0;
    // What the group needs for its children.
    virtual LayoutSizes GetSizes(int axis) const = 0;
};

// Children in a row (horizontal) or a column (vertical), first child at the left or the top, `spacing`
// apart.
// Along the row: with childControl on, a child gets its preferred size (between its minimum and preferred
// when room is short), plus a share of the spare room by its flexible size; with childForceExpand every
// child counts as flexible. Without control the child keeps its size and is placed in its share by the
// alignment. When nothing is flexible the row as a whole is placed by the alignment.
// Across the row: a controlled child gets the whole height (if flexible or expanded) or its preferred
// height; children are aligned within the height.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void Arrange() override;
    LayoutSizes GetSizes(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void ArrangeAxis(int axis) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
