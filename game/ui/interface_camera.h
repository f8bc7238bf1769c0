#pragma once

#include "engine/render/camera.h"

// The camera that draws the interface: dialogs render with it, and flying coins live in its world.
struct InterfaceCamera {
    // Null when the scene has none: canvases then draw as overlays.
    static engine::Camera* Get();
};
