#pragma once

// Keeps the design's horizontal view on every screen shape: a screen wider than the design narrows the
// vertical field of view, a taller one widens it.
class VertMinusCameraFOV {
public:
    // The vertical field of view, in degrees, that shows on a `screenWidth` × `screenHeight` screen what
    // `designVerticalFov` showed across a `designWidth` × `designHeight` design. The design's value
    // itself when any size is not positive.
    static float CalculateFieldOfView(float designVerticalFov, float designWidth, float designHeight, float screenWidth,
                                      float screenHeight);
};
