/*
 * Converts between screen points, rectangle planes and worlds: a screen point becomes a ray, the
 * ray is met with the rectangle's plane, and the inverse matrix brings the hit into local space.
 * Output parameters are written only when the result is true.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace RectTransformUtility {
namespace {
// The corners are discarded; the call is made for the syncing it does, since the matrix depends on
// the Transforms being current.
Matrix4x4 RectMatrix(const RectTransform& rect) {
    // Ancestors' rectangles first, so that the chain stands where its layout says.
    rect.GetWorldCorners();
    return CanvasUpdate::LocalToWorld(rect.transform());
}
}  // namespace

Ray ScreenPointToRay(const Camera* camera, Vector2 p) {
    if (camera) return camera->ScreenPointToRay({p.x, p.y, 0});
    // Starting far back on z puts interface planes at ordinary depths ahead of the ray's start,
    // where RayToLocalPoint accepts them.
    return {{p.x, p.y, -1e6f}, Vector3::forward()};
}

bool RayToLocalPoint(const Matrix4x4& m, const Ray& ray, Vector3& local) {
    const Vector3 origin = m.MultiplyPoint3x4(Vector3::zero());
    // The normal needs no unit length, as it appears above and below the division for `t`. A zero
    // x or y scale makes it zero and ends in the parallel test, before the matrix is inverted.
    const Vector3 normal =
        Vector3::Cross(m.MultiplyVector(Vector3::right()), m.MultiplyVector(Vector3::up()));
    const float denom = Vector3::Dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-12f) return false;
    const float t = Vector3::Dot(origin - ray.origin, normal) / denom;
    if (t < 0) return false;
    const Matrix4x4 inv = m.inverse();
    local = inv.MultiplyPoint3x4(ray.GetPoint(t));
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 p, const Camera* camera,
                                        Vector2& out) {
    Vector3 local;
    if (!RayToLocalPoint(RectMatrix(rect), ScreenPointToRay(camera, p), local)) return false;
    out = {local.x, local.y};
    return true;
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 p, const Camera* camera,
                                        Vector3& out) {
    Vector3 local;
    const Matrix4x4 m = RectMatrix(rect);
    if (!RayToLocalPoint(m, ScreenPointToRay(camera, p), local)) return false;
    // Setting z to 0 drops the rounding left by the inverse, so the point lies on the plane.
    out = m.MultiplyPoint3x4({local.x, local.y, 0});
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 p, const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, p, camera, local) && rect.rect().Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector3 WorldToCameraWorld(const Camera& from, Vector3 world, const Camera& to, float depth) {
    // The depth seen by `from` is discarded and `depth` takes its place.
    const Vector3 v = from.WorldToViewportPoint(world);
    return to.ViewportToWorldPoint({v.x, v.y, depth});
}

}  // namespace RectTransformUtility
}  // namespace engine
