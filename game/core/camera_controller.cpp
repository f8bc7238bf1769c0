/*
 * Fits the main camera to the screen and carries battlefield points into interface space through
 * viewport coordinates.
 */
#include "game/core/camera_controller.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/screen.h"

void CameraController::Awake() {
    if (!m_ins()) m_ins() = this;
}

float CameraController::FitFieldOfView(float fieldOfView, float screenWidth, float screenHeight) {
    // Written as a negation so that a NaN size also returns the angle unchanged.
    if (!(screenWidth > 0 && screenHeight > 0)) return fieldOfView;
    // A 60 degree view has a horizontal half-angle tangent of 0.577 × 0.5625 = 0.325; on a 1080 ×
    // 2160 screen that is divided by 0.5, giving about 66 degrees.
    const float horizontal =
        2 * std::atan((DesignWidth / DesignHeight) * std::tan(fieldOfView * engine::Mathf::PI / 180 * 0.5f));
    return 2 * std::atan(std::tan(horizontal * 0.5f) / (screenWidth / screenHeight)) * 180 /
           engine::Mathf::PI;
}

void CameraController::SetMainCameraView(float fieldOfView) {
    if (!mainCamera) return;
    mainCamera->fieldOfView = FitFieldOfView(fieldOfView, static_cast<float>(engine::Screen::width()),
                                             static_cast<float>(engine::Screen::height()));
}

engine::Vector3 CameraController::MainToInterfaceWorld(engine::Vector3 world) const {
    if (!mainCamera || !uiCamera) return world;
    return uiCamera->ViewportToWorldPoint(mainCamera->WorldToViewportPoint(world));
}
