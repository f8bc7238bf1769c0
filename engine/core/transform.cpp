/*
 * Keeps each object's place in the hierarchy and converts between local and world space. Local
 * values are the source; world position, rotation and scale are caches with one dirty bit each,
 * marked down the tree by MarkDirty and recomputed by the Refresh methods. World setters convert
 * to local values through the parent. Parents own their children, scenes own the roots, and
 * SetParent moves that ownership along with the links.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
// An axis with zero scale gives 0 rather than infinity or NaN.
Vector3 DivideSafe(Vector3 a, Vector3 b) {
    auto div = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

// Scales, rotates, then moves, and repeats in each parent. With position x 1, scale 2 and no
// rotation, local x 3 gives 1 + 2 * 3 = 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the outermost parent inwards, so the parent's inverse runs first: x 7
// above gives (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return DivideSafe(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

void Transform::MarkChildren(unsigned bits) {
    for (const auto& child : gameObject().children_) child->transform().MarkDirty(bits);
    // Records that all children now carry these bits, so MarkDirty can skip walking them next
    // time.
    childrenDirty_ |= bits;
}

void Transform::MarkDirty(unsigned bits) {
    // Stopping here is right only while a dirty node has no clean descendant for that bit. A child
    // cleaned under a dirty parent would miss the next mark and keep a stale world value.
    if ((dirty_ & bits) == bits) return;
    dirty_ |= bits;
    ++changes_;
    if ((childrenDirty_ & bits) != bits) MarkChildren(bits);
}

void Transform::Cleaned(unsigned bit) const {
    dirty_ &= ~bit;
    // One clean child is enough to make the parent's "all children dirty" record untrue, so the
    // next mark must walk the children again.
    if (Transform* p = parent()) p->childrenDirty_ &= ~bit;
}

void Transform::RefreshPosition() const {
    if (Transform* p = parent()) {
        p->position();  // cleans the parents first, which the early stop of MarkDirty relies on
        // Works from the local values up the chain, not from the parent's cached position.
        position_ = p->TransformPoint(localPosition_);
    } else {
        position_ = localPosition_;
    }
    Cleaned(kPosition);
}

void Transform::RefreshRotation() const {
    Transform* p = parent();
    rotation_ = p ? p->rotation() * localRotation_ : localRotation_;
    Cleaned(kRotation);
}

void Transform::RefreshScale() const {
    Transform* p = parent();
    // Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated child
    // sits under a parent with uneven scale.
    lossyScale_ = p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
    Cleaned(kScale);
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    // Chosen so that the parent's rotation times the local one gives `world` again.
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (dir.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent_ && (target || self.scene_)) return;
    // A cycle would cut the subtree off from its scene and make every walk up the parents endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("cannot make '" + self.name() + "' a child of its own descendant");
        return;
    }
    // Read before the links change, while they still come through the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    Scene* scene = self.scene();

    std::vector<std::unique_ptr<GameObject>>& from = self.parent_ ? self.parent_->children_ : scene->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &self; });
    // Takes ownership out before erasing the slot; erasing first would destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    if (target) {
        target->children_.push_back(std::move(owned));
        self.parent_ = target;
        // Only roots hold a scene pointer, which is why the scene was fetched before this point.
        self.scene_ = nullptr;
        parent_ = newParent;
    } else {
        scene->roots_.push_back(std::move(owned));
        self.parent_ = nullptr;
        self.scene_ = scene;
        parent_ = nullptr;
    }
    Changed(kAll, kAll);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Transform* p = parent();
        // A world scale of 6 under a parent scale of 2 becomes a local 3.
        SetLocalScale(p ? DivideSafe(worldScale, p->lossyScale()) : worldScale);
    }
    // Comes last, when the links and local values are final.
    Lifecycle::Refresh(self);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject().children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<std::size_t>(index)]->transform();
}

// Follows the first child matching each part and never backtracks: if two children are named "a"
// and only the second has a "b", "a/b" finds nothing. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject().children_) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// An object counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

int Transform::childCountOfParentOrScene() const {
    const GameObject& self = gameObject();
    return self.parent_ ? static_cast<int>(self.parent_->children_.size()) : self.scene_->rootCount();
}

int Transform::GetSiblingIndex() const {
    const GameObject& self = gameObject();
    const auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &self) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    // The list cannot be empty here, since the object was just found in it, so the upper bound is
    // at least 0.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == from) return;
    std::unique_ptr<GameObject> owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The index is the final place, counted after the removal: moving A to 2 in A B C D leaves B C
    // D, then B C A D.
    list.insert(list.begin() + index, std::move(owned));
}

// SetParent takes the child out of this list, so index 0 is the next one each time and the
// children become roots in their old order.
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

}  // namespace engine
