/*
 * Makes game objects by running a prefab's factory on a new root. Both Instantiate overloads go
 * through Build, which assembles the hierarchy in the template scene, and then move the result
 * under a parent or into the active scene; BuildTemplate leaves it where it was built.
 */
#include "engine/core/prefab.h"

#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager_state.h"

namespace engine {
GameObject* Prefabs::Build(const Prefab& prefab, std::string name) {
    // Built in the template scene, which is never loaded, so nothing awakes until the copy is placed.
    Scene& store = SceneManager::templateScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* root = owned.get();
    root->transform_ = root->AddComponent<Transform>();
    root->scene_ = &store;
    root->prefab_ = &prefab;
    store.roots_.push_back(std::move(owned));
    if (prefab.build) {
        // If the factory throws a standard exception, it is reported and the root is still
        // returned with whatever was added before that point.
        try {
            prefab.build(*root);
        } catch (const std::exception& e) {
            ErrorLog::Caught("template '" + prefab.path + "' failed to build: " + e.what());
        }
    }
    return root;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    GameObject* copy = Prefabs::Build(prefab, prefab.name + "(Clone)");
    if (parent) {
        copy->transform().SetParent(parent, worldPositionStays);
    } else {
        MoveRootToScene(*copy, SceneManager::GetActiveScene());
    }
    return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    if (!original.prefab()) {
        Log::Error("'" + original.name() + "' was not built from a template and cannot be copied");
        return nullptr;
    }
    // Runs the factory again, so changes made to the original since it was built are not carried
    // over.
    return Instantiate(*original.prefab(), parent, worldPositionStays);
}

GameObject* Prefabs::BuildTemplate(const Prefab& prefab) { return Build(prefab, prefab.name); }

std::string Prefabs::PathFromRoot(const Transform& node) {
    std::vector<const std::string*> names;
    // Stops before the topmost node, whose name is left out: the root itself gives an empty path,
    // and b under a under the root gives a/b.
    for (const Transform* t = &node; t->parent(); t = t->parent()) names.push_back(&t->gameObject().name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

}  // namespace engine
