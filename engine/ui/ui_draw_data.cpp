/*
 * Flattens the canvases into vertex, index, text run and command lists that a backend can draw in
 * order. Build settles the layout, then opens a batch for each canvas item and visits its
 * graphics, and Builder appends triangles or text runs for each visible one. Commands are counted
 * into the batch opened last, so a batch has to be pushed before its graphics are visited, and its
 * commands stay contiguous.
 */
#include "engine/ui/ui_draw_data.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {
// Canvas world space to screen pixels for one canvas layer.
struct ScreenMap {
    const Camera* camera = nullptr;
    Matrix4x4 viewProjection;
    Rect pixels;

    explicit ScreenMap(const Camera* cam) : camera(cam) {
        if (cam) {
            viewProjection = cam->projectionMatrix() * cam->worldToCameraMatrix();
            pixels = cam->pixelRect();
        }
    }
    // Without a camera, world x and y already are screen pixels. With one, the projected -1..1
    // range is stretched over the camera's pixel rectangle: at pixels.x 0 and width 800, a
    // projected x of 0 lands on 400.
    Vector2 operator()(Vector3 world) const {
        if (!camera) return {world.x, world.y};
        const Vector4 clip = viewProjection * Vector4(world, 1);
        // A w close to zero is replaced so that the divisions below stay finite.
        const float w = std::fabs(clip.w) > 1e-9f ? clip.w : 1e-9f;
        return {pixels.x + (clip.x / w * 0.5f + 0.5f) * pixels.width,
                pixels.y + (clip.y / w * 0.5f + 0.5f) * pixels.height};
    }
};

struct Builder {
    UIDrawData& out;
    UIMesh mesh;

    // Turns the indices from firstIndex to the end of the list into a command, so the caller must
    // have appended them first.
    void AddTriangles(const Texture2D* texture, std::uint32_t firstIndex) {
        const auto count = static_cast<std::uint32_t>(out.indices.size()) - firstIndex;
        if (count == 0) return;
        UIDrawCommand* last = out.commands.empty() ? nullptr : &out.commands.back();
        // A batch just opened has no commands yet, so this is false and the first graphic of a
        // canvas never merges into the previous canvas's command.
        const bool sameBatch =
            last && out.batches.back().commandCount > 0 &&
            out.batches.back().firstCommand + out.batches.back().commandCount == out.commands.size();
        // Extending is possible only when the last command is triangles with the same texture and
        // its range ends where the new one starts. Indices 0 to 5 followed by six more at 6 become
        // one command of 12; a text run in between forces a new command, which keeps the draw
        // order.
        if (sameBatch && last->textRun < 0 && last->texture == texture &&
            last->firstIndex + last->indexCount == firstIndex) {
            last->indexCount += count;
            return;
        }
        out.commands.push_back({texture, firstIndex, count, -1});
        ++out.batches.back().commandCount;
    }

    void Mesh(const GraphicVisit& v, const ScreenMap& map, Color tint) {
        mesh.Clear();
        v.graphic.PopulateMesh(mesh, tint);
        if (mesh.indices.empty()) return;
        const std::uint32_t firstIndex = static_cast<std::uint32_t>(out.indices.size());
        auto emit = [&](Vector2 offset, const Color* recolour) {
            // Mesh indices count from 0, so each copy is shifted by the vertices already stored. A
            // quad with an outline, put into an empty list, uses bases 0, 4, 8, 12 and 16.
            const auto base = static_cast<std::uint32_t>(out.vertices.size());
            for (const UIVertex& vert : mesh.vertices) {
                UIVertex s = vert;
                s.position = map(v.localToWorld.MultiplyPoint3x4(
                    {vert.position.x + offset.x, vert.position.y + offset.y, 0}));
                if (recolour) {
                    Color c = *recolour;
                    // The outline replaces the vertex colour but keeps its transparency: a vertex
                    // alpha of 51 scales the outline's alpha by 0.2.
                    c.a *= vert.color.a / 255.0f;
                    s.color = Color32(c);
                }
                out.vertices.push_back(s);
            }
            for (std::uint32_t i : mesh.indices)
                out.indices.push_back(base + i);
        };
        if (v.outline) {
            const Vector2 d = v.outline->effectDistance;
            const Color c = v.outline->effectColor;
            // The four diagonal copies go in before the graphic itself, so it is drawn over them.
            for (Vector2 o : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
                emit(o, &c);
        }
        emit({0, 0}, nullptr);
        AddTriangles(v.graphic.mainTexture(), firstIndex);
    }

    void TextLines(const GraphicVisit& v, const Text& text, const ScreenMap& map, float scaleFactor,
                   Color tint) {
        const TextLayout& layout = text.layout();
        if (layout.lines.empty()) return;
        const Color c = text.color * tint;
        for (const TextLine& line : layout.lines) {
            // A blank line takes up height in the layout but needs no run.
            if (line.length == 0) continue;
            UITextRun run;
            run.text = std::string_view(text.text).substr(line.begin, line.length);
            run.font = text.font;
            run.style = text.fontStyle;
            // Text is rendered at its final screen size, not scaled afterwards: size 14 at a scale
            // factor of 1.5 gives 21. The minimum of 1 guards against tiny scales rounding to 0.
            run.pixelSize =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * scaleFactor)));
            const float x0 = line.x, x1 = line.x + line.width, y1 = line.top,
                        y0 = line.top - layout.lineHeight;
            const Matrix4x4& m = v.localToWorld;
            run.corners = {map(m.MultiplyPoint3x4({x0, y0, 0})), map(m.MultiplyPoint3x4({x1, y0, 0})),
                           map(m.MultiplyPoint3x4({x1, y1, 0})), map(m.MultiplyPoint3x4({x0, y1, 0}))};
            run.color = Color32(c);
            if (v.outline) {
                Color oc = v.outline->effectColor;
                oc.a *= c.a;
                run.outline = true;
                run.outlineColor = Color32(oc);
                const Vector2 d = v.outline->effectDistance;
                run.outlinePixels = std::max(std::fabs(d.x), std::fabs(d.y)) * scaleFactor;
            }
            // The run's index is the list's size before the push below, so the command has to be
            // added first.
            out.commands.push_back({nullptr, 0, 0, static_cast<int>(out.textRuns.size())});
            ++out.batches.back().commandCount;
            out.textRuns.push_back(run);
        }
    }
};
}  // namespace

void UIDrawData::Clear() {
    vertices.clear();
    indices.clear();
    textRuns.clear();
    commands.clear();
    batches.clear();
}

void UIDrawData::Build(UIDrawData& out) {
    out.Clear();
    // Layout comes first, because the items and graphics read afterwards depend on its results.
    CanvasUpdate::Run();
    std::vector<CanvasItem> items;
    CanvasUpdate::SortedItems(items);
    Builder b{out, {}};
    for (const CanvasItem& item : items) {
        out.batches.push_back({item, static_cast<std::uint32_t>(out.commands.size()), 0});
        const ScreenMap map(item.camera);
        const float scaleFactor = item.canvas->scaleFactor();
        CanvasUpdate::VisitGraphics(item, [&](const GraphicVisit& v) {
            Color tint = v.graphic.stateTint();
            tint.a *= v.alpha;
            // Tint and inherited alpha are multiplied together, so one zero factor is enough to
            // leave the graphic out.
            if (v.graphic.color.a * tint.a <= 0.0f) return;
            if (const auto* text = dynamic_cast<const Text*>(&v.graphic))
                b.TextLines(v, *text, map, scaleFactor, tint);
            else
                b.Mesh(v, map, tint);
        });
    }
}

}  // namespace engine
