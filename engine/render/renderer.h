#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"

namespace engine {

enum class RendererKind { Sprite, Text, Particles, Trail };

// How a flat drawable stands in the world: in its transform's plane (ground tiles, cells, circles) or
// turned to face the camera (figures, labels).
enum class Facing { InPlane, Billboard };

// The named drawing layers, bottom to top. "Default" is always the first; the game adds its own on top
// ("UI", ...). Names are code, not state: they survive engine restarts.
class SortingLayer {
public:
    // Appends a layer above the existing ones; adding a known name again does nothing.
    static void Add(const std::string& name);
    // The position of the layer from the bottom; an unknown name sorts as "Default" (0).
    static int GetLayerValueFromName(const std::string& name);
    static const std::vector<std::string>& layers();
};

// Something the backend draws. While active and enabled it is listed in the RenderWorld.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    virtual RendererKind kind() const = 0;
    int sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName); }
    // The point the draw order measures its distance to the camera from.
    virtual Vector3 sortingPosition() const;

protected:
    unsigned FrameHooks() const override { return FrameHook::None; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    int worldSlot_ = -1;  // place in RenderWorld's list
};

}  // namespace engine
