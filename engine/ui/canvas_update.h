#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/math/matrix4x4.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Outline;
class Transform;

// One separately sorted layer of interface: a root canvas, or a nested canvas that overrides sorting.
struct CanvasItem {
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;  // the camera that draws it; null for an overlay
    int sortingLayer = 0;
    int sortingOrder = 0;
    float distance = 0;  // from its camera along the view (the root's plane distance); 0 for overlays
    std::size_t serial = 0;
};

// A graphic as the canvas walk finds it: where it is, and what the canvas groups above make of it.
struct GraphicVisit {
    Graphic& graphic;
    const Matrix4x4& localToWorld;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    const Outline* outline;  // an enabled outline effect on the graphic's object, or null
};

// The interface's per-frame work that is not drawing: fitting root canvases to the screen (scalers, size,
// placement in front of their camera), bringing rectangles up to date and running layout groups, parents
// before children. The backend runs it before drawing, the event system before finding pointer hits.
class CanvasUpdate {
public:
    static void Run();

    // The canvas layers to draw this frame, bottom first: those drawn by cameras (cameras by depth; for
    // one camera by sorting layer, sorting order, farther first, enabling order), then the overlays (sorting
    // layer, sorting order, enabling order). Hits are found in the reverse order.
    static void SortedItems(std::vector<CanvasItem>& out);

    // The enabled graphics of one layer in draw order (hierarchy order; a later sibling draws over an
    // earlier one), skipping inactive branches, branches under a disabled canvas and nested layers of
    // their own.
    static void VisitGraphics(const CanvasItem& item, const std::function<void(const GraphicVisit&)>& visit);

    static Matrix4x4 LocalToWorld(const Transform& t);
};

}  // namespace engine
