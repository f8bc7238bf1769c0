#pragma once

namespace engine {
class Camera;
}

// Keeps the design's horizontal view on every screen shape: a screen wider than the design narrows the
// vertical field of view, a taller one widens it.
class VertMinusCameraFOV {
public:
    // Sets the camera's vertical field of view for the current screen (engine::Screen) from the design's
    // vertical field of view (degrees) and size (pixels). Nothing without a camera.
    static void AdjustFieldOfView(engine::Camera* camera, float designVerticalFov, float designWidth,
                                  float designHeight);
    // The vertical field of view, in degrees, that shows on a `screenWidth` × `screenHeight` screen what
    // `designVerticalFov` showed across a `designWidth` × `designHeight` design. The design's value
    // itself when any size is not positive.
    static float CalculateFieldOfView(float designVerticalFov, float designWidth, float designHeight,
                                      float screenWidth, float screenHeight);
};
