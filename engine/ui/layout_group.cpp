/*
 * Measures how much room rows and columns of child rectangles need, then writes the children's
 * positions and sizes. Sizes flow upwards: a group's GetSizes asks its children, and a controlled
 * child that is itself a group asks its own in turn. Rectangles flow downwards: Arrange reads the
 * group's current rectangle and writes those of its children, so a parent has to be arranged
 * first. Width is settled before height, because a preferred height may depend on the width just
 * given, as with wrapped text.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {
float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The lower limit wins when the limits cross, a case std::clamp does not allow: 40 between 80 and
// 50 gives 80.
float ClampLoose(float v, float lo, float hi) {
    return std::max(lo, std::min(v, hi));
}

// The first enabled element decides; a disabled one has no effect, not even through ignoreLayout.
LayoutElement* ElementOn(const GameObject& go) {
    for (LayoutElement* e : go.GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

std::vector<RectTransform*> LayoutChildren(const Transform& parent, bool reverse) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < parent.childCount(); ++i) {
        GameObject& child = parent.GetChild(i)->gameObject();
        if (!child.activeInHierarchy()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        if (const LayoutElement* e = ElementOn(child); e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    if (reverse) std::reverse(out.begin(), out.end());
    return out;
}
}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    const GameObject& go = rect.gameObject();
    LayoutSizes s;
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        const float p = axis == 0 ? g->preferredWidth() : g->preferredHeight();
        if (p >= 0) s.preferred = std::max(s.preferred, p);
    }
    // The loop stops after the first enabled group; later ones do not add to the sizes.
    for (LayoutGroup* group : go.GetComponents<LayoutGroup>()) {
        if (!group->isActiveAndEnabled()) continue;
        const LayoutSizes g = group->GetSizes(axis);
        s.min = std::max(s.min, g.min);
        s.preferred = std::max(s.preferred, g.preferred);
        s.flexible = std::max(s.flexible, g.flexible);
        break;
    }
    // This comes last so that a set value can lower a size as well as raise it. Zero counts as
    // set.
    if (const LayoutElement* e = ElementOn(go)) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float pref = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flex = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (min >= 0) s.min = min;
        if (pref >= 0) s.preferred = pref;
        if (flex >= 0) s.flexible = flex;
    }
    // An element with minimum 120 and preferred 80 ends with preferred 120; the interpolation in
    // ArrangeAxis relies on this order.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

namespace {
struct AxisRules {
    bool control;
    bool expand;
};

LayoutSizes ChildSizes(const RectTransform& child, int axis, AxisRules rules) {
    LayoutSizes s;
    if (rules.control) {
        s = LayoutUtility::GetSizes(child, axis);
    } else {
        // Equal minimum and preferred sizes keep an uncontrolled child's share from shrinking when
        // room is short.
        s.min = s.preferred = Axis(child.rect().size(), axis);
    }
    if (rules.expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Changes the given axis alone. The child's anchors on it are replaced by the left or top edge, so
// `pos` counts rightwards or downwards from there.
void Place(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}
}  // namespace

// Sums the children along the main axis and takes the largest across it. Three children of 50 with
// spacing 10 and padding 20 in total prefer 150 + 20 + 20 = 190.
LayoutSizes HorizontalOrVerticalLayoutGroup::GetSizes(int axis) const {
    const int mainAxis = vertical_ ? 1 : 0;
    const AxisRules rules = axis == 0 ? AxisRules{childControlWidth, childForceExpandWidth}
                                      : AxisRules{childControlHeight, childForceExpandHeight};
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const std::vector<RectTransform*> children = LayoutChildren(transform(), false);
    LayoutSizes total;
    for (const RectTransform* c : children) {
        const LayoutSizes s = ChildSizes(*c, axis, rules);
        if (axis == mainAxis) {
            total.min += s.min;
            total.preferred += std::max(s.min, s.preferred);
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The count is unsigned, so subtracting one from an empty list would wrap round; an empty
    // group asks for its padding alone.
    if (axis == mainAxis && !children.empty()) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += pad;
    total.preferred += pad;
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    ArrangeAxis(0);
    ArrangeAxis(1);
}

// Along the main axis, two children with minimum 50, preferred 100 and flexible 1 and 3 in a size
// of 300 (no padding or spacing) share a surplus of 100 at 25 per unit and get 125 and 175. In a
// size of 150 they stand halfway between minimum and preferred, at 75 each.
void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis) const {
    const int mainAxis = vertical_ ? 1 : 0;
    const AxisRules rules = axis == 0 ? AxisRules{childControlWidth, childForceExpandWidth}
                                      : AxisRules{childControlHeight, childForceExpandHeight};
    const float size = Axis(rectTransform().rect().size(), axis);
    const float padStart = axis == 0 ? padding.left : padding.top;
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const int a = static_cast<int>(childAlignment);
    // Anchors run three to a row, so the remainder is the column and the quotient the row: value 5
    // gives 1 horizontally and 0.5 vertically.
    const float alignment = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    // `required` leaves out the padding. With size 200, padding 10 on both sides, required 100 and
    // alignment 0.5, the start is 10 + 80 * 0.5 = 50.
    auto startOffset = [&](float required) { return padStart + (size - (required + pad)) * alignment; };

    const std::vector<RectTransform*> children = LayoutChildren(transform(), reverseArrangement);
    if (axis == mainAxis) {
        const LayoutSizes total = GetSizes(axis);
        float pos = padStart;
        float perFlexible = 0;
        const float surplus = size - total.preferred;
        if (surplus > 0) {
            // The padding is taken off the total here because startOffset adds it again.
            if (total.flexible <= 0)
                pos = startOffset(total.preferred - pad);
            else
                perFlexible = surplus / total.flexible;
        }
        float toPreferred = 0;
        // Guards the division; when the totals are equal, minimum and preferred agree and the
        // factor does not matter. Below the total minimum the factor is held at 0, so children
        // keep their minimum and run past the end.
        if (total.min != total.preferred)
            toPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
        for (RectTransform* c : children) {
            const LayoutSizes s = ChildSizes(*c, axis, rules);
            const float childSize = s.min + (s.preferred - s.min) * toPreferred + s.flexible * perFlexible;
            if (rules.control) {
                Place(*c, axis, pos, childSize);
            } else {
                // An own size of 40 in a share of 100 at alignment 0.5 starts 30 into the share.
                // The next child still starts after the whole share.
                const float own = Axis(c->rect().size(), axis);
                Place(*c, axis, pos + (childSize - own) * alignment, own);
            }
            pos += childSize + spacing;
        }
    } else {
        const float inner = size - pad;
        for (RectTransform* c : children) {
            const LayoutSizes s = ChildSizes(*c, axis, rules);
            // With size 100 and padding 20, a child preferring 50 gets 50 and a flexible one gets
            // 80; a minimum of 90 is kept though it exceeds the inner room.
            const float required = ClampLoose(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = startOffset(required);
            if (rules.control) {
                Place(*c, axis, start, required);
            } else {
                const float own = Axis(c->rect().size(), axis);
                Place(*c, axis, start + (required - own) * alignment, own);
            }
        }
    }
}

}  // namespace engine
