#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine {

class Texture2D;

// One line of interface text as the backend draws it: the text (valid until the Text component changes),
// its font, the size to render it at in screen pixels, and its box on the screen.
struct UITextRun {
    std::string_view text;
    std::string_view font;
    FontStyle style = FontStyle::Normal;
    int pixelSize = 0;
    std::array<Vector2, 4> corners;  // screen pixels: bottom left, bottom right, top right, top left
    Color32 color;
    bool outline = false;
    Color32 outlineColor;
    float outlinePixels = 0;
};

struct UIDrawCommand {
    const Texture2D* texture = nullptr;  // triangles sample it; null draws them untextured
    std::uint32_t firstIndex = 0, indexCount = 0;
    int textRun = -1;  // 0 or more: draw that text run instead of triangles
};

// The commands of one canvas layer, in draw order.
struct UICanvasBatch {
    CanvasItem item;
    std::uint32_t firstCommand = 0, commandCount = 0;
};

// Everything the interface draws this frame, in screen pixels (bottom-left origin, y up): triangles in
// as few commands as the textures allow, and text runs, per canvas layer in draw order.
struct UIDrawData {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UITextRun> textRuns;
    std::vector<UIDrawCommand> commands;
    std::vector<UICanvasBatch> batches;

    void Clear();
    // Lays the canvases out (CanvasUpdate::Run) and fills `out`.
    static void Build(UIDrawData& out);
};

}  // namespace engine
