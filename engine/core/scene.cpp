/*
 * Keeps objects in three scenes, active, persistent and templates, each owning its root objects.
 * LoadScene just notes a name for later, while LoadSceneNow swaps in an empty scene, destroys the
 * old objects with their hooks and runs the registered builder. MoveRootToScene passes ownership
 * between scenes, which is how DontDestroyOnLoad spares an object from a load. The builders lie
 * outside the engine's state, in a table shared by the process.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager_state.h"

namespace engine {
namespace {
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> builders;
    return builders;
}
}  // namespace

Scene::Scene(std::string name, bool loaded) : name_(std::move(name)), loaded_(loaded) {}

Scene::~Scene() {
    // Scenes are emptied with their hooks by DestroyAllNow; what is left is freed quietly.
    roots_.clear();
}

// Takes the front afresh each time because hooks may add or remove roots; the loop ends only once
// roots_ is empty, so DestroyNow has to take the object out of it.
void Scene::DestroyAllNow() {
    while (!roots_.empty()) Lifecycle::DestroyNow(*roots_.front());
}

SceneManagerState::SceneManagerState()
    : active(std::make_unique<Scene>("Untitled", true)),
      persistent(std::make_unique<Scene>("DontDestroyOnLoad", true)),
      templates(std::make_unique<Scene>("Templates", false)) {}

SceneManagerState::~SceneManagerState() = default;

void SceneManagerState::DestroyAll() {
    active->DestroyAllNow();
    persistent->DestroyAllNow();
    templates->DestroyAllNow();
}

void MoveRootToScene(GameObject& object, Scene& scene) {
    Transform& t = object.transform();
    if (t.parent()) t.SetParent(nullptr, true);
    // Read after the detach: a child has a null scene_, and SetParent fills it in when the object
    // becomes a root.
    Scene* from = object.scene_;
    if (from == &scene) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->roots_.erase(it);
    scene.roots_.push_back(std::move(owned));
    object.scene_ = &scene;
    Lifecycle::Refresh(object);
}

void SceneManager::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) > 0; }

// A second call before the load replaces the first name, and an unregistered name is not noticed
// here.
void SceneManager::LoadScene(const std::string& name) { Engine::Current().scenes().pendingLoad = name; }

void SceneManager::LoadSceneNow(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("no scene named '" + name + "' is registered");
        return;
    }
    SceneManagerState& s = Engine::Current().scenes();
    // The new scene is in place before the old objects' hooks run, so GetActiveScene stays valid
    // in them and what they add to it outlives the old scene.
    std::unique_ptr<Scene> old = std::move(s.active);
    s.active = std::make_unique<Scene>(name, true);
    old->DestroyAllNow();
    Builder build = it->second;  // a copy: the builder may register scenes itself
    build(*s.active);
}

Scene& SceneManager::GetActiveScene() { return *Engine::Current().scenes().active; }
Scene& SceneManager::persistentScene() { return *Engine::Current().scenes().persistent; }
Scene& SceneManager::templateScene() { return *Engine::Current().scenes().templates; }

std::vector<Scene*> SceneManager::loadedScenes() {
    SceneManagerState& s = Engine::Current().scenes();
    return {s.active.get(), s.persistent.get()};
}

GameObject* SceneManager::Find(const std::string& name) {
    // Roots of both scenes come first, so a persistent root named X is found before a child named
    // X in the active scene.
    for (Scene* scene : loadedScenes()) {
        for (int i = 0; i < scene->rootCount(); ++i) {
            GameObject* root = scene->GetRoot(i);
            if (!root->activeInHierarchy() || root->destroyPending()) continue;
            if (root->name() == name) return root;
        }
    }
    // Then any active object below the roots, breadth first.
    std::vector<Transform*> level;
    for (Scene* scene : loadedScenes())
        for (int i = 0; i < scene->rootCount(); ++i) level.push_back(&scene->GetRoot(i)->transform());
    while (!level.empty()) {
        std::vector<Transform*> next;
        for (Transform* t : level) {
            for (int c = 0; c < t->childCount(); ++c) {
                Transform* child = t->GetChild(c);
                GameObject& go = child->gameObject();
                // Skipping an object also skips everything below it.
                if (!go.activeInHierarchy() || go.destroyPending()) continue;
                if (go.name() == name) return &go;
                next.push_back(child);
            }
        }
        level.swap(next);
    }
    return nullptr;
}

void DontDestroyOnLoad(GameObject& object) {
    // Given a child, the whole tree it belongs to is kept, siblings included.
    GameObject* root = &object.transform().root()->gameObject();
    if (root != &object) Log::Warning("DontDestroyOnLoad applies to root objects; keeping the root of '" + object.name() + "'");
    MoveRootToScene(*root, SceneManager::persistentScene());
}

}  // namespace engine
