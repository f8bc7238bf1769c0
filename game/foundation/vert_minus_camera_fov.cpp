/*
 * Fits a camera's vertical field of view to the screen by going through the horizontal angle of
 * the design, which stays fixed.
 */
#include "game/foundation/vert_minus_camera_fov.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

void VertMinusCameraFOV::AdjustFieldOfView(engine::Camera* camera, float designVerticalFov, float designWidth,
                                           float designHeight) {
    if (!camera) return;
    camera->fieldOfView = CalculateFieldOfView(designVerticalFov, designWidth, designHeight,
                                               static_cast<float>(engine::Screen::width()),
                                               static_cast<float>(engine::Screen::height()));
}

float VertMinusCameraFOV::CalculateFieldOfView(float designVerticalFov, float designWidth, float designHeight,
                                               float screenWidth, float screenHeight) {
    if (!(designWidth > 0 && designHeight > 0 && screenWidth > 0 && screenHeight > 0))
        return designVerticalFov;
    // Dividing by 360 halves the angle and turns it into radians in one step. A 60 degree design
    // at 1080 × 1920 is about 36 degrees wide; on a 1080 × 2160 screen that width needs about 66
    // degrees of height.
    const float horizontal =
        2 * std::atan(designWidth / designHeight * std::tan(designVerticalFov * engine::Mathf::PI / 360));
    return 2 * std::atan(std::tan(horizontal / 2) / (screenWidth / screenHeight)) * engine::Mathf::Rad2Deg;
}
