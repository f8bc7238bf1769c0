#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"

namespace engine {

// A view of the world: perspective (vertical `fieldOfView` in degrees) or orthographic (`orthographicSize`,
// half the view's height in world units). It looks along its transform's forward axis (+z) with its up
// axis up; its scale plays no part.
//
// Coordinates: viewport points are (0, 0) at the bottom left of the camera's rectangle and (1, 1) at the
// top right; screen points are pixels of the Screen, bottom left origin. In both, z is the depth: world
// units in front of the camera along its forward axis (negative behind it). The conversions take and give
// that depth, so a world point survives World→Screen→World.
class Camera : public Component {
public:
    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Cameras draw in increasing depth; the higher one draws over the lower.
    float depth = 0;
    // The part of the screen the camera draws to, in normalised screen coordinates.
    Rect rect{0, 0, 1, 1};
    int cullingMask = ~0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool clearsBackground = true;

    // The tagged "MainCamera" enabled first, or null.
    static Camera* main();

    // Width over height of the camera's pixel rectangle, unless set.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // World to view space in the clip-space convention (the view looks down −z), its inverse, and the
    // projection; projectionMatrix() * worldToCameraMatrix() takes world points to clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (z is ignored).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

protected:
    unsigned FrameHooks() const override { return FrameHook::None; }
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at depth 1 (perspective) or in world units (orthographic).
    void HalfExtents(float& halfWidth, float& halfHeight) const;
    float aspect_ = 0;  // 0: from the pixel rectangle
};

}  // namespace engine
