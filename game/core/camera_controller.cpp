/*
 * Keeps the battlefield's visible width constant by recomputing the main camera's vertical field
 * of view, and carries points from that camera to the interface one. SetMainCameraView stores the
 * design angle and fits at once; LateUpdate refits when the screen size differs from the one last
 * fitted.
 */
#include "game/core/camera_controller.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/screen.h"

void CameraController::Awake() {
    if (!m_ins()) m_ins() = this;
}

float CameraController::FitFieldOfView(float fieldOfView, float screenWidth, float screenHeight) {
    if (!(screenWidth > 0 && screenHeight > 0)) return fieldOfView;
    // With 60 degrees on a 1080 × 2400 screen, tan(30°) · 0.5625 = 0.325, and 0.325 / 0.45 = 0.722
    // gives about 71.6 degrees.
    const float horizontal =
        2 * std::atan((DesignWidth / DesignHeight) * std::tan(fieldOfView * engine::Mathf::PI / 180 * 0.5f));
    return 2 * std::atan(std::tan(horizontal * 0.5f) / (screenWidth / screenHeight)) * 180 /
           engine::Mathf::PI;
}

void CameraController::SetMainCameraView(float fieldOfView) {
    designFieldOfView_ = fieldOfView;
    FitMainCamera();
}

void CameraController::LateUpdate() {
    // Before the frame is drawn, so the first frame at a new size already shows the whole width.
    if (designFieldOfView_ > 0 &&
        (engine::Screen::width() != fittedWidth_ || engine::Screen::height() != fittedHeight_))
        FitMainCamera();
}

void CameraController::FitMainCamera() {
    // Leaves before the size is recorded, so a size still unfitted makes LateUpdate try again next
    // frame.
    if (!mainCamera) return;
    fittedWidth_ = engine::Screen::width();
    fittedHeight_ = engine::Screen::height();
    mainCamera->fieldOfView = FitFieldOfView(designFieldOfView_, static_cast<float>(fittedWidth_),
                                             static_cast<float>(fittedHeight_));
}

engine::Vector3 CameraController::MainToInterfaceWorld(engine::Vector3 world) const {
    if (!mainCamera || !uiCamera) return world;
    return uiCamera->ViewportToWorldPoint(mainCamera->WorldToViewportPoint(world));
}
