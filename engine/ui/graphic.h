#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_component.h"

namespace engine {

class Canvas;
class Texture2D;

// A vertex of interface geometry: position (in the graphic's local space while it is built, in screen
// pixels once it is drawn), texture coordinate (origin bottom left, as sprites have it) and colour.
struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

// Triangles in a graphic's local space.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners bottom left, bottom right, top right, top left.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color);
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
};

// Something drawn on a canvas: the rectangle of its RectTransform filled by its own geometry, tinted by
// `color` (whose alpha is multiplied by the canvas groups above). Raycast targets take pointer hits, and so
// does any visible graphic drawn as part of a button (see EventSystem).
class Graphic : public UIComponent {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    Role uiRole() const override { return Role::Graphic; }

    // The nearest enabled canvas above (or on) this object; null when it is on none.
    Canvas* canvas() const;

    // The texture the geometry samples (a sprite's atlas texture, a raw texture); null draws untextured.
    virtual Texture2D* mainTexture() const { return nullptr; }
    // A multiplier on top of `color` that belongs to whoever shows a state through this graphic (a
    // button's pressed and disabled tints), so that it never fights code or tweens that set the colour.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // Adds the geometry in local space, colours multiplied by `tint`. The base fills the rectangle.
    virtual void PopulateMesh(UIMesh& mesh, Color tint) const;

    // What a layout group would like this graphic's size to be; negative: no preference.
    virtual float preferredWidth() const { return -1; }
    virtual float preferredHeight() const { return -1; }

private:
    Color stateTint_ = Color::white();
};

}  // namespace engine
