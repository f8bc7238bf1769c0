#pragma once

#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Mapping between screen pixels, interface rectangles and the world. `camera` is the camera that draws
// the canvas in question; null means an overlay canvas, whose world space is the screen in pixels.
namespace RectTransformUtility {

// The ray through a screen point into the space of a canvas drawn by `camera` (or an overlay).
Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
// Where the ray meets the plane of the local space `localToWorld` (its z = 0), in that space; false when it
// runs parallel to the plane or meets it behind its start.
bool RayToLocalPoint(const Matrix4x4& localToWorld, const Ray& ray, Vector3& local);

// The screen point on the rectangle's plane, in the rectangle's local space (the pivot at the origin).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint);
// The same point in world space.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);

// A world point as screen pixels through `camera` (null: the point's x and y, as an overlay has them).
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);

// The point of `to`'s world that shows where `from` shows `worldPoint` (same viewport position), `depth`
// in front of `to`: how world positions become interface positions (coin flights, bars, guides).
Vector3 WorldToCameraWorld(const Camera& from, Vector3 worldPoint, const Camera& to, float depth);

}  // namespace RectTransformUtility
}  // namespace engine
