#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace engine {

// A named template: a factory that builds a game-object hierarchy into a root it is given. Building
// happens while the root is not yet in a loaded scene, so every component's fields are set before its
// Awake runs, as with a template copied by an editor.
struct Prefab {
    std::string path;  // resource path, "Prefabs/BattleFields/map_1"
    std::string name;  // the last part of the path, "map_1"
    std::function<void(GameObject& root)> build;
};

// A fresh copy of `prefab`, named "<name>(Clone)", placed under `parent` (keeping the local values the
// factory set; with `worldPositionStays`, placed as if it were at the world origin) or at the root of the
// active scene, then activated.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
// A fresh copy of the template `original` was built from; an object without a template cannot be copied
// (logged, returns null).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

// The component of the copy that corresponds to `original` (same place in the hierarchy, same type).
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false);

class Prefabs {
public:
    // The template object of a prefab: built once into the template scene, where it never runs. It is what
    // Resources hands out, and what pools copy from.
    static GameObject* BuildTemplate(const Prefab& prefab);
    // Builds a hierarchy named `name` in the template scene; Instantiate then places it.
    static GameObject* Build(const Prefab& prefab, std::string name);
    // The path of names from `root` down to `node`, for finding the same node in a copy.
    static std::string PathFromRoot(const Transform& node);
};

}  // namespace engine

#include "engine/core/transform.h"

namespace engine {

template <class T>
T* Instantiate(const T& original, Transform* parent, bool worldPositionStays) {
    // The nearest object up from `original` that was built from a template is what gets copied: a
    // template placed inside a layout (a node, a star, a tag) copies itself, not the whole layout.
    const Transform& node = original.transform();
    const Transform* top = &node;
    while (!top->gameObject().prefab() && top->parent()) top = top->parent();
    GameObject* copy = Instantiate(top->gameObject(), parent, worldPositionStays);
    if (!copy) return nullptr;
    std::string path;
    for (const Transform* t = &node; t != top; t = t->parent())
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    Transform* same = path.empty() ? &copy->transform() : copy->transform().Find(path);
    return same ? same->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace engine
