#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/process_state.h"

namespace engine {
namespace {
struct World {
    std::vector<Collider*> colliders;
    // Reused between queries so that a warm query allocates nothing.
    struct Ordered {
        RaycastHit hit;
        std::size_t order;
    };
    std::vector<Ordered> scratch;
};

World& TheWorld() {
    static ProcessLocal<World> world;
    return *world;
}

bool Usable(const Ray& ray, float maxDistance) {
    return maxDistance >= 0.0f && ray.direction.sqrMagnitude() > 0.5f;  // a zero direction normalises to zero
}

bool InMask(const Collider& c, int mask) {
    return LayerMask(mask).Contains(c.gameObject().layer());
}

// Whether `c` is in the mask and overlaps the sphere. The layer is read from the game object, a cache line
// of its own: a query of every layer tests the shape first, so that only the colliders it finds pay for it.
bool OverlapsInMask(const Collider& c, Vector3 center, float radius, int mask) {
    if (mask == Physics::AllLayers) return c.OverlapsSphere(center, radius) && InMask(c, mask);
    return InMask(c, mask) && c.OverlapsSphere(center, radius);
}

// Fills the scratch list with every hit, nearest first (ties by enabling order).
void CollectHits(const Ray& ray, float maxDistance, int mask) {
    World& w = TheWorld();
    w.scratch.clear();
    if (!Usable(ray, maxDistance)) return;
    RaycastHit hit;
    for (std::size_t i = 0; i < w.colliders.size(); ++i) {
        const Collider& c = *w.colliders[i];
        if (InMask(c, mask) && c.Raycast(ray, maxDistance, hit)) w.scratch.push_back({hit, i});
    }
    std::sort(w.scratch.begin(), w.scratch.end(), [](const World::Ordered& a, const World::Ordered& b) {
        return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.order < b.order;
    });
}
}  // namespace

void Physics::Register(Collider& collider) {
    TheWorld().colliders.push_back(&collider);
}

void Physics::Unregister(Collider& collider) {
    auto& list = TheWorld().colliders;
    auto it = std::find(list.begin(), list.end(), &collider);
    if (it != list.end()) list.erase(it);  // erase, not swap: the enabling order is part of the contract
}

const std::vector<Collider*>& Physics::colliders() {
    return TheWorld().colliders;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    if (!Usable(ray, maxDistance)) return false;
    bool found = false;
    RaycastHit candidate;
    for (const Collider* c : TheWorld().colliders) {
        if (!InMask(*c, layerMask) || !c->Raycast(ray, maxDistance, candidate)) continue;
        // Strictly nearer only, so that the earlier-enabled collider wins a tie, as in RaycastAll.
        if (!found || candidate.distance < hit.distance) {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, int layerMask) {
    CollectHits(ray, maxDistance, layerMask);
    results.clear();
    for (const auto& o : TheWorld().scratch)
        results.push_back(o.hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> results;
    RaycastAll(ray, results, maxDistance, layerMask);
    return results;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask) {
    CollectHits(ray, maxDistance, layerMask);
    const auto& hits = TheWorld().scratch;
    const std::size_t n = std::min(hits.size(), results.size());
    for (std::size_t i = 0; i < n; ++i)
        results[i] = hits[i].hit;
    return static_cast<int>(n);
}

void Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask) {
    results.clear();
    if (!(radius >= 0.0f)) return;
    for (Collider* c : TheWorld().colliders)
        if (OverlapsInMask(*c, center, radius, layerMask)) results.push_back(c);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<Collider*> results;
    OverlapSphere(center, radius, results, layerMask);
    return results;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                   int layerMask) {
    if (!(radius >= 0.0f)) return 0;
    std::size_t n = 0;
    for (Collider* c : TheWorld().colliders) {
        if (n == results.size()) break;
        if (OverlapsInMask(*c, center, radius, layerMask)) results[n++] = c;
    }
    return static_cast<int>(n);
}

}  // namespace engine
