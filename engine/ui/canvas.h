#pragma once

#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_component.h"

namespace engine {

enum class RenderMode {
    // Drawn over everything, in screen pixels; needs no camera.
    ScreenSpaceOverlay,
    // Drawn by `worldCamera`, `planeDistance` in front of it, sorted with what that camera draws by sorting
    // layer and order. Without a camera it draws as an overlay.
    ScreenSpaceCamera,
};

// The root of a tree of interface objects. A root canvas covers the screen (or its camera's part of it):
// its rectangle is the pixel size divided by `scaleFactor` (which a CanvasScaler on the same object sets),
// so the children lay out in canvas units. A canvas inside another is part of it unless it overrides the
// sorting, in which case it is drawn (and hit) as a layer of its own with its own sorting order.
//
// Draw order: overlay canvases over camera-drawn ones; among equals by sorting layer, then sorting order,
// then the order they were enabled; within a canvas in hierarchy order (later siblings on top).
class Canvas : public UIComponent {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Sprite pixels per canvas unit at native size: sprite pixels × referencePixelsPerUnit / the sprite's
    // pixels per unit.
    float referencePixelsPerUnit = 100;

    Role uiRole() const override { return Role::Canvas; }

    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

    // Canvas units to screen pixels (root canvases; nested ones report their root's).
    float scaleFactor() const;
    void SetScaleFactor(float factor);

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera that draws it: its root's worldCamera in camera mode, else none (an overlay).
    Camera* drawingCamera() const;
    // Its own sorting when it is a root or overrides; its root's otherwise.
    int sortingLayerValue() const;
    int effectiveSortingOrder() const;
    // The screen pixels the root canvas covers.
    Rect pixelRect() const;

    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& all();
    // Lays out every canvas now: scalers, canvas rectangles and placement, rectangles and layout groups.
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> worldCamera_;
    float scaleFactor_ = 1;
};

}  // namespace engine
