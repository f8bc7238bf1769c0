#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    // Valid until the collider is destroyed; hits are meant to be used at once.
    Collider* collider = nullptr;
    Transform* transform() const;
};

// A shape for the physics queries (rays and overlaps; nothing moves by physics here). A collider takes
// part in queries while it is active and enabled, on its game object's layer.
class Collider : public Component {
public:
    // The world-space box around the shape.
    virtual Bounds bounds() const = 0;
    // The nearest point where the ray enters the shape within `maxDistance`. A ray that starts inside the
    // shape does not hit it.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // True when the shape and the sphere share a point (touching counts).
    virtual bool OverlapsSphere(Vector3 center, float radius) const = 0;
    // The point of the shape nearest to `point` (the point itself when inside).
    virtual Vector3 ClosestPoint(Vector3 point) const = 0;

    // The component that stands for this shape in the game's terms (the unit it belongs to), so that a
    // query's hits lead to it without searching the object's components by type. Null until set, once it
    // is destroyed, and when asked for as another type than it was set with.
    template <class T>
    void SetOwner(T* owner) {
        owner_ = owner;
        ownerType_ = TypeTag<T>();
    }
    template <class T>
    T* owner() const {
        return ownerType_ == TypeTag<T>() ? static_cast<T*>(owner_.get()) : nullptr;
    }

protected:
    unsigned FrameHooks() const override { return FrameHook::None; }
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    static const void* TypeTag() {
        static const char tag = 0;
        return &tag;
    }

    Ref<Component> owner_;
    const void* ownerType_ = nullptr;
};

// A sphere around `center` (local) with `radius` scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    Vector3 worldCenter() const;
    float worldRadius() const;

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(Vector3 center, float radius) const override;
    Vector3 ClosestPoint(Vector3 point) const override;

private:
    // The world sphere, kept while neither the transform nor the local sphere changes: an area attack asks
    // every collider, several times a frame.
    struct Kept {
        std::uint32_t changes = 0;
        Vector3 center;
        float radius = 0;
        Vector3 worldCenter;
        float worldRadius = 0;
        bool valid = false;
    };
    const Kept& WorldSphere() const;
    // Whether the sphere is surely apart from the sphere at `p` of radius `r`, told from the transform's
    // kept world position and scales alone.
    bool FarFrom(Vector3 p, float r) const;
    mutable Kept kept_;
};

// A box of `size` around `center` (local), turned and scaled with its object.
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool OverlapsSphere(Vector3 center, float radius) const override;
    Vector3 ClosestPoint(Vector3 point) const override;

private:
    struct Frame {
        Vector3 center;
        Quaternion rotation;
        Vector3 halfExtents;
    };
    Frame WorldFrame() const;
};

}  // namespace engine
