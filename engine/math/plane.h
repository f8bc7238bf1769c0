#pragma once

#include <cmath>

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

// The points p with Dot(normal, p) + distance = 0; `normal` is a unit vector.
struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0;

    constexpr Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // Through three points, with normal Cross(b − a, c − a).
    Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }

    // Where the ray meets the plane. True with `enter` = the distance along the ray when it meets it ahead of
    // (or at) its origin; false with `enter` = 0 when the ray runs parallel to the plane, and false with the
    // negative distance when the plane lies behind the origin.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        const float from = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(along) < 1e-7f) {
            enter = 0.0f;
            return false;
        }
        enter = from / along;
        return enter >= 0.0f;
    }
};

}  // namespace engine
