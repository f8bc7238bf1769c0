/*
 * Converts points between world, viewport and screen space and builds the view and projection
 * matrices. Most of it rests on two helpers: HalfExtents sizes the view from the lens fields and
 * the aspect, and pixelRect turns rect into pixels of the current Screen. Both work afresh on each
 * call, so a changed field or a resized screen takes effect at once. OnEnable and OnDisable enter
 * the camera in RenderWorld and take it out, and main() searches that list.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : RenderWorld::camerasInEnablingOrder())
        if (c->gameObject().tag() == "MainCamera") return c;
    return nullptr;
}

float Camera::aspect() const {
    // 0 means no override, which is why SetAspect stores zero and negative values as 0. On a
    // 1920x1080 screen, rect {0.5, 0, 0.5, 1} covers 960x1080 pixels, so the derived ratio is
    // about 0.89.
    if (aspect_ > 0) return aspect_;
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
    aspect_ = aspect > 0 ? aspect : 0;
}
void Camera::ResetAspect() {
    aspect_ = 0;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

void Camera::HalfExtents(float& halfWidth, float& halfHeight) const {
    halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    halfWidth = halfHeight * aspect();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The inverse gives camera space with +z forward; the flip multiplies from the left, so it
    // acts after that and turns forward into −z.
    return Matrix4x4::Scale({1, 1, -1}) *
           Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return worldToCameraMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    float hw, hh;
    HalfExtents(hw, hh);
    return Matrix4x4::Ortho(-hw, hw, -hh, hh, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float hw, hh;
    HalfExtents(hw, hh);
    float scale = 1.0f;
    if (!orthographic) {
        // A point in the camera's own plane has no projection; keep the result finite.
        const float z = std::fabs(local.z) < 1e-7f ? std::copysign(1e-7f, local.z) : local.z;
        // With half extents 2 and 1, local (4, 0, 4) gives x = 0.5 + 0.5 * 4 * 0.25 / 2 = 0.75.
        // Behind the camera the scale is negative and mirrors x and y, so callers must look at the
        // returned z too.
        scale = 1.0f / z;
    }
    return {0.5f + 0.5f * local.x * scale / hw, 0.5f + 0.5f * local.y * scale / hh, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float hw, hh;
    HalfExtents(hw, hh);
    // A perspective view widens in proportion to depth; at depth 0 each viewport point lands on
    // the camera's position.
    const float k = orthographic ? 1.0f : v.z;
    const Vector3 local{(v.x - 0.5f) * 2.0f * hw * k, (v.y - 0.5f) * 2.0f * hh * k, v.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    const Vector3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return {onNear, transform().forward()};
    // Perspective rays fan out from the camera's position, so the direction is the offset from
    // there to the same viewport point at depth 1.
    return {onNear, ViewportToWorldPoint({v.x, v.y, 1.0f}) - transform().position()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    RenderWorld::Add(*this);
}
void Camera::OnDisable() {
    RenderWorld::Remove(*this);
}

}  // namespace engine
