#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"

namespace engine {
namespace {
float MaxAbs(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

// Registering appends, so a collider enabled again goes to the end of the list and loses ties with
// equally distant hits.
void Collider::OnEnable() {
    Physics::Register(*this);
}
// The list holds raw pointers, so a collider has to leave it before it is destroyed.
void Collider::OnDisable() {
    Physics::Unregister(*this);
}

// `center` and `radius` are public fields that change without notice, so they are compared by
// value beside the transform's change count. The returned reference is to kept_, which a later
// call may overwrite.
const SphereCollider::Kept& SphereCollider::WorldSphere() const {
    const Transform& t = transform();
    const bool same = kept_.valid && kept_.changes == t.changeCount() && kept_.center == center &&
                      kept_.radius == radius;
    if (same) return kept_;
    // Read first, so that the transform counts the next change above it.
    t.position();
    t.rotation();
    // A scale of (1, −3, 2) turns radius 0.5 into 1.5; the absolute values keep the radius from
    // going negative.
    kept_.worldRadius = std::fabs(radius) * MaxAbs(t.lossyScale());
    kept_.worldCenter = t.TransformPoint(center);
    kept_.changes = t.changeCount();
    kept_.center = center;
    kept_.radius = radius;
    kept_.valid = true;
    return kept_;
}

Vector3 SphereCollider::worldCenter() const {
    return WorldSphere().worldCenter;
}
float SphereCollider::worldRadius() const {
    return WorldSphere().worldRadius;
}

Bounds SphereCollider::bounds() const {
    const float r = worldRadius();
    return {worldCenter(), Vector3(r, r, r) * 2.0f};
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Vector3 c = worldCenter();
    const float r = worldRadius();
    const Vector3 toOrigin = ray.origin - c;
    const float cDist = toOrigin.sqrMagnitude() - r * r;
    if (cDist <= 0.0f) return false;  // starts inside (or on the surface)
    const float b = Vector3::Dot(toOrigin, ray.direction);
    if (b > 0.0f) return false;  // centre behind the origin and the origin outside
    // Solves t² + 2bt + cDist = 0, which has no leading factor because the direction is a unit
    // vector. From (0, 0, −5) along +z at a unit sphere on the origin: cDist = 24, b = −5, disc =
    // 1, and the smaller root, the entry, is t = 4.
    const float disc = b * b - cDist;
    if (disc < 0.0f) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c).normalized();
    hit.collider = const_cast<SphereCollider*>(this);
    return true;
}

bool SphereCollider::FarFrom(Vector3 p, float r) const {
    // The world centre lies within |center| times the product of the largest scales up the hierarchy of
    // the transform's world position (turns keep lengths). The margins are far wider than the rounding of
    // either computation, so that a sphere found far here is never one the exact test finds near.
    const Transform& t = transform();
    const Vector3 at = t.position();
    float stretch = 1;
    for (const Transform* x = &t; x; x = x->parent()) stretch *= MaxAbs(x->localScale());
    const float reach = stretch * center.magnitude() + std::fabs(radius) * MaxAbs(t.lossyScale()) + r;
    const float margin = reach * 1e-3f + 1e-3f + 1e-5f * (MaxAbs(at) + MaxAbs(p));
    return (at - p).sqrMagnitude() > (reach + margin) * (reach + margin);
}

bool SphereCollider::OverlapsSphere(Vector3 p, float r) const {
    // An area query asks every collider, and most are far from it: those are told apart without working
    // out (and keeping) their exact world sphere, which a moved unit would need afresh.
    if (FarFrom(p, r)) return false;
    const Kept& world = WorldSphere();
    const float sum = world.worldRadius + r;
    return (world.worldCenter - p).sqrMagnitude() <= sum * sum;
}

Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
    const Vector3 c = worldCenter();
    const Vector3 d = p - c;
    const float r = worldRadius();
    return d.sqrMagnitude() <= r * r ? p : c + d.normalized() * r;
}

BoxCollider::Frame BoxCollider::WorldFrame() const {
    const Transform& t = transform();
    // Absolute values keep the half extents non-negative, which the clamps in ClosestPoint and the
    // slab test in Raycast rely on. Size (2, −4, 6) at scale 0.5 gives (0.5, 1, 1.5).
    return {t.TransformPoint(center), t.rotation(), Vector3::Scale(Abs(size), Abs(t.lossyScale())) * 0.5f};
}

Bounds BoxCollider::bounds() const {
    const Frame f = WorldFrame();
    // The extents of a turned box along each world axis.
    const Vector3 ax = f.rotation * Vector3(f.halfExtents.x, 0, 0);
    const Vector3 ay = f.rotation * Vector3(0, f.halfExtents.y, 0);
    const Vector3 az = f.rotation * Vector3(0, 0, f.halfExtents.z);
    // Each world extent sums what the three half axes contribute to it. A box with half extents of
    // 1 turned 45° about y reaches 0.707 + 0.707 = 1.414 along x.
    const Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                    std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                    std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return {f.center, e * 2.0f};
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Frame f = WorldFrame();
    // Only translation and rotation are undone, not scale, so distances along the local ray equal
    // those along the world ray.
    const Quaternion inv = Quaternion::Inverse(f.rotation);
    const Vector3 o = inv * (ray.origin - f.center);
    const Vector3 d = inv * ray.direction;
    const Vector3 e = f.halfExtents;
    // Starting inside, or on the surface, is no hit (as for spheres).
    if (std::fabs(o.x) <= e.x && std::fabs(o.y) <= e.y && std::fabs(o.z) <= e.z) return false;
    // tNear is the latest entry into the three slabs and tFar the earliest exit; the ray is inside
    // the box only between them. With half extents 1, o = (−3, 0, 0) and d = (1, 0, 0), x gives 2
    // and 4, so the hit is at 2 with normal −x.
    float tNear = -INFINITY, tFar = INFINITY;
    int entryAxis = -1;
    float entrySign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to a slab would divide by almost zero. It misses if it starts outside
        // that slab; otherwise the axis sets no limit.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (std::fabs(o[axis]) > e[axis]) return false;
            continue;
        }
        float t1 = (-e[axis] - o[axis]) / d[axis], t2 = (e[axis] - o[axis]) / d[axis];
        float sign = -1.0f;  // entering through the face on the minimum side
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            entryAxis = axis;
            entrySign = sign;
        }
        tFar = std::min(tFar, t2);
    }
    // The axis check comes first because entryAxis indexes the normal below. A negative tNear
    // means the box lies behind the origin.
    if (entryAxis < 0 || tNear > tFar || tNear < 0.0f || tNear > maxDistance) return false;
    Vector3 n;
    n[entryAxis] = entrySign;
    hit.distance = tNear;
    hit.point = ray.GetPoint(tNear);
    hit.normal = f.rotation * n;
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

Vector3 BoxCollider::ClosestPoint(Vector3 p) const {
    const Frame f = WorldFrame();
    const Vector3 local = Quaternion::Inverse(f.rotation) * (p - f.center);
    const Vector3 e = f.halfExtents;
    // Clamping in the box's own axes leaves an inside point where it is, so OverlapsSphere then
    // measures a distance of zero, up to rounding.
    const Vector3 clamped{std::clamp(local.x, -e.x, e.x), std::clamp(local.y, -e.y, e.y),
                          std::clamp(local.z, -e.z, e.z)};
    return f.center + f.rotation * clamped;
}

bool BoxCollider::OverlapsSphere(Vector3 p, float r) const {
    return (ClosestPoint(p) - p).sqrMagnitude() <= r * r;
}

}  // namespace engine
