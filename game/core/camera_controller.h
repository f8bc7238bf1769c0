#pragma once

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/core/mono_singleton.h"

// The scene's two cameras: the perspective camera over the battlefield and the interface camera. Other
// code maps a world position to the interface by projecting it to viewport coordinates with `mainCamera`
// and back with `uiCamera`.
class CameraController : public Core::MonoSingleton<CameraController> {
public:
    static constexpr float DesignWidth = 1080;
    static constexpr float DesignHeight = 1920;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> uiCamera;

    // Fits the main camera so that every screen shows the horizontal view a 1080 × 1920 portrait screen
    // shows with the vertical field of view `fieldOfView` (degrees), and fits it again whenever the screen
    // changes size (a resized window, full screen): a narrower window shows more ground above and below,
    // never less of the battlefield's width.
    void SetMainCameraView(float fieldOfView);
    // The vertical field of view that keeps the design's horizontal view on a screen of this size.
    static float FitFieldOfView(float fieldOfView, float screenWidth, float screenHeight);

    // A main-camera world point as a point in the interface camera's world space (through the viewport).
    engine::Vector3 MainToInterfaceWorld(engine::Vector3 world) const;

protected:
    void Awake() override;
    void LateUpdate() override;
    unsigned FrameHooks() const override { return engine::FrameHook::LateUpdate; }

private:
    void FitMainCamera();

    float designFieldOfView_ = 0;             // as last set; 0: none set yet
    int fittedWidth_ = 0, fittedHeight_ = 0;  // the screen it was fitted to
};
