#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

// A named set of root objects. Objects of a scene that is not loaded (the template store) never run.
class Scene {
public:
    Scene(std::string name, bool loaded);
    ~Scene();

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index) const { return roots_[static_cast<std::size_t>(index)].get(); }
    // Destroys every root now, running their disable and destroy hooks.
    void DestroyAllNow();

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Lifecycle;
    friend void MoveRootToScene(GameObject&, Scene&);
    friend class Prefabs;
    std::string name_;
    bool loaded_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Scenes registered by name and loaded one at a time (single mode); a persistent scene keeps the objects
// marked with DontDestroyOnLoad across loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registration is code, not state: it survives engine restarts.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Replaces the loaded scene at the end of the current frame, so the load is complete before the next.
    static void LoadScene(const std::string& name);
    // Replaces the loaded scene at once (start-up and tests).
    static void LoadSceneNow(const std::string& name);

    static Scene& GetActiveScene();
    static Scene& persistentScene();
    // The store of template objects: they exist but never run.
    static Scene& templateScene();
    // Loaded scenes in search order: the active scene, then the persistent one.
    static std::vector<Scene*> loadedScenes();

    // The first live, active component of type T in the loaded scenes.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // The first active object with this name in the loaded scenes.
    static GameObject* Find(const std::string& name);
};

// Moves a root object (and its children) into the persistent scene.
void DontDestroyOnLoad(GameObject& object);
inline void DontDestroyOnLoad(Component& component) { DontDestroyOnLoad(component.gameObject()); }

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) {
    for (Scene* scene : loadedScenes()) {
        for (int i = 0; i < scene->rootCount(); ++i) {
            GameObject* root = scene->GetRoot(i);
            if (root->destroyPending()) continue;
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : loadedScenes())
        for (int i = 0; i < scene->rootCount(); ++i) scene->GetRoot(i)->GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

}  // namespace engine
