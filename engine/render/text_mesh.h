#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

// Which point of the text block sits on the transform's position.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

// Text drawn in the world (level labels, coin pop-ups). The backend lays it out: `fontSize` points of the
// named font (empty: the default font), scaled by `characterSize` world units per 10 points, lines
// `lineSpacing` apart, aligned within the block, the block placed by `anchor`.
class TextMesh : public Renderer {
public:
    std::string text;
    std::string font;
    int fontSize = 32;
    float characterSize = 0.1f;
    float lineSpacing = 1;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Facing facing = Facing::InPlane;

    RendererKind kind() const override { return RendererKind::Text; }
};

}  // namespace engine
