/*
 * Builds game objects, attaches their components and passes changes of state on to Lifecycle.
 * Ownership runs downwards: a scene owns its root objects, a parent its children, and each object
 * its components, while the pointers back up are plain ones.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition, the transform last.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

// The transform is added before the object joins its parent or the active scene, and Refresh runs
// last, once the object has its place in the tree. The returned pointer does not own the object.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    raw->transform_ = raw->AddComponent<Transform>();
    if (parent) {
        raw->parent_ = &parent->gameObject();
        raw->transform_->parent_ = parent;
        raw->parent_->children_.push_back(std::move(owned));
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        raw->scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    Lifecycle::Refresh(*raw);
    return raw;
}

// Create sets the scene on root objects only, so a child finds it by climbing to its root.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Lifecycle::Refresh(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // The first component of every object is its transform: Create and the prefab builder add it first.
    c.transform_ = transform_ ? transform_ : static_cast<Transform*>(&c);
    // The component is in the list, with its back pointers set, before ComponentAdded hears of it.
    components_.push_back(std::move(component));
    Lifecycle::ComponentAdded(c);
}

bool GameObject::SendMessage(const std::string& method, const std::string& argument) {
    bool handled = false;
    Ref<GameObject> alive(this);
    for (std::size_t i = 0; i < components_.size() && alive; ++i) {
        Component* c = components_[i].get();
        // Components waiting for destruction are passed over, and one that handles the message
        // does not keep it from the rest.
        if (!c->destroyPending_ && c->ReceiveMessage(method, argument)) handled = true;
    }
    return handled;
}

}  // namespace engine
