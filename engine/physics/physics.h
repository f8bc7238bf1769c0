#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "engine/math/ray.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"

namespace engine {

// Ray and sphere queries over the colliders that are active and enabled now (brute force: the scenes are
// small). Every query takes a layer mask; only colliders whose game object's layer is in it count.
//
// Order of results: ray hits are sorted by distance from the ray's origin, nearest first; hits at the same
// distance, and overlap results, come in the order their colliders were enabled (oldest first).
// The *NonAlloc forms and the forms that fill a caller's vector allocate nothing once warm, so they are the
// ones for per-frame use.
class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr int AllLayers = ~0;

    // The nearest hit within `maxDistance`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = INFINITY, int layerMask = DefaultRaycastLayers);

    // Every hit, at most one per collider, nearest first; `results` is cleared and refilled.
    static void RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = INFINITY,
                           int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY,
                                              int layerMask = DefaultRaycastLayers);
    // The nearest hits that fit in `results`; returns how many were written.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = INFINITY,
                               int layerMask = DefaultRaycastLayers);

    // Every collider that shares a point with the sphere; `results` is cleared and refilled.
    static void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                              int layerMask = AllLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers);
    // The first overlapping colliders that fit in `results`; returns how many were written.
    static int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers);

    // Colliders taking part in queries now, in the order they were enabled.
    static const std::vector<Collider*>& colliders();

private:
    friend class Collider;
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
};

}  // namespace engine
