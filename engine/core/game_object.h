/*
 * Holds the scene tree's node type and the typed lookups over it. Ownership runs downwards through
 * components_ and children_, while parent_ and transform_ are plain pointers back into that tree.
 * Lookups test each component with dynamic_cast in the order added and pass over those waiting to
 * be destroyed. Component's own lookups are defined here too, as they need the complete GameObject
 * type.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Scene;
class Transform;
struct Prefab;

// A node of the scene: a name, an active switch, a transform, components and children. It owns its
// components and its children; everything else refers to it through `Ref`.
class GameObject final : public Object {
public:
    // A new object at the root of the active scene, or under `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    // The effective state, stored by Lifecycle rather than computed here. An object switched on
    // under an inactive parent has activeSelf true and this false.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // The template this object was built from, if any (see Instantiate).
    const Prefab* prefab() const { return prefab_; }

    // T's constructor runs before Attach sets its game object, so work that needs the object
    // belongs in Awake. On an active object, a behaviour's Awake and, if it is enabled, OnEnable
    // run before this returns.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named message on every component of this object; false when none accepted it.
    bool SendMessage(const std::string& method, const std::string& argument = {});

    bool destroyPending() const { return destroyPending_; }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class Engine;
    friend void MoveRootToScene(GameObject&, Scene&);
    friend class Prefabs;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);

    // Points into components_, which owns it; null only until the first component has been
    // attached.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;  // in sibling order
    // Null for a root. The parent owns this object, so the pointer needs no Ref.
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; children use their root's
    bool activeSelf_ = true;
    // Starts false so that the first Refresh under an active owner sees a change and runs the
    // hooks.
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    const Prefab* prefab_ = nullptr;
};

// T may be a base class or an interface, since the match is by dynamic type; with several matches
// the one added first wins.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyPending_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
}

// Searches depth first, this object before its children. If the first child has a match only in a
// grandchild and the second child matches itself, the grandchild's is returned. Unless
// includeInactive is set, an inactive object hides its whole subtree.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Appends to `out` without clearing it, so one vector can gather several searches or be reused;
// the caller clears it. Parents come before their children.
template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

// Starts at this object itself and does not look at activity, so an inactive ancestor can supply
// the match.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine

#include "engine/core/transform.h"
