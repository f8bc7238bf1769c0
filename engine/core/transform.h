#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

// Position, rotation and scale of a game object, relative to its parent, and the hierarchy itself:
// parent, children in sibling order, lookup by name.
//
// The world position, rotation and scale are kept, each with a dirty flag that a change of the local values
// (of this transform or of any above it) or of the parent sets for the whole branch below, so reading them
// costs nothing while nothing above has moved. A kept value is computed exactly as it would be afresh (the
// position through every parent's TransformPoint in turn), so keeping it never changes a result.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        if (Same(p, localPosition_)) return;
        localPosition_ = p;
        Changed(kPosition, kPosition);
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        if (Same(q, localRotation_)) return;
        localRotation_ = q;
        Changed(kRotation, kPosition | kRotation);
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        if (Same(s, localScale_)) return;
        localScale_ = s;
        Changed(kScale, kPosition | kScale);
    }
    // Both at once, as SetLocalPosition then SetLocalScale (a pose moves both every frame).
    void SetLocalPositionAndScale(Vector3 p, Vector3 s) {
        unsigned changed = 0;
        if (!Same(p, localPosition_)) {
            localPosition_ = p;
            changed |= kPosition;
        }
        if (!Same(s, localScale_)) {
            localScale_ = s;
            changed |= kScale;
        }
        if (changed) Changed(changed, changed & kScale ? kPosition | kScale : kPosition);
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 position() const {
        if (dirty_ & kPosition) RefreshPosition();
        return position_;
    }
    void SetPosition(Vector3 world);
    Quaternion rotation() const {
        if (dirty_ & kRotation) RefreshRotation();
        return rotation_;
    }
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    // The product of the scales up the hierarchy (rotation ignored).
    Vector3 lossyScale() const {
        if (dirty_ & kScale) RefreshScale();
        return lossyScale_;
    }
    // Moves on whenever the world values may have changed, for code that keeps what it works out from them
    // (and reads the world values it keeps from, so that the next change above is counted): a change of
    // this transform's local values or parent counts each time, a change above once until they are read.
    std::uint32_t changeCount() const { return changes_; }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    void Translate(Vector3 world) { SetPosition(position() + world); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());
    void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }

    // Asks the processor for the lines that reading and moving this transform touch: for a walk over many
    // transforms, a few ahead of the one it is at, so that their misses overlap.
    void Prefetch() const {
        __builtin_prefetch(&localPosition_);
        __builtin_prefetch(&dirty_);
    }

    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (or to its scene's root when null). With `worldPositionStays`
    // the world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(childCountOfParentOrScene() - 1); }
    void DetachChildren();

protected:
    bool IsBehaviour() const override { return false; }

private:
    friend class GameObject;

private:
    enum : unsigned { kPosition = 1, kRotation = 2, kScale = 4, kAll = 7 };
    // Bit for bit, so that a write of -0 over 0 (or of another NaN) still counts as a change.
    template <class T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    // Marks `self` dirty here and `below` on the branch under it. The walk stops at a transform that is
    // already dirty for `below`: a dirty value is only ever cleaned after those above it, so everything
    // under a dirty transform is dirty too. It does not even start while every child is still dirty for
    // `below` (always so for a transform without children), which is what most moves meet.
    void Changed(unsigned self, unsigned below) {
        dirty_ |= self;
        ++changes_;
        if ((childrenDirty_ & below) != below) MarkChildren(below);
    }
    void MarkChildren(unsigned bits);
    void MarkDirty(unsigned bits);
    void Cleaned(unsigned bit) const;
    void RefreshPosition() const;
    void RefreshRotation() const;
    void RefreshScale() const;
    int childCountOfParentOrScene() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable Vector3 position_;
    mutable Quaternion rotation_;
    mutable Vector3 lossyScale_ = Vector3::one();
    mutable unsigned dirty_ = kAll;
    // The values for which every child is dirty; a child cleans its bit here when it is cleaned.
    mutable unsigned childrenDirty_ = kAll;
    std::uint32_t changes_ = 0;
    // The parent game object's transform, kept beside the values that every world value reads it with (the
    // game object is one more object to bring into the cache); set where the game object's parent is.
    Transform* parent_ = nullptr;
};

}  // namespace engine
