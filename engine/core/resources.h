#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace engine {

// An object that lives as a resource rather than in a scene (a loader, a table of sprites).
class ScriptableObject : public Object {
public:
    using Object::Object;
};

// Data by resource path. Text comes from files under the resource folder ("Levels/1" is Levels/1.json,
// "CSV/Imports/Soldier" is CSV/Imports/Soldier.csv); templates and asset objects are registered by code.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    // The first of several likely places: $MF_RESOURCES, `resources/` beside the executable or above it.
    static std::filesystem::path FindDefaultRoot(const std::filesystem::path& executable);

    // The text of a resource, or nothing when no file exists for the path. Paths may not leave the folder.
    static std::optional<std::string> LoadText(std::string_view path);

    static void RegisterPrefab(const std::string& path, std::function<void(GameObject& root)> build);
    static const Prefab* LoadPrefab(std::string_view path);
    // The paths of the registered prefabs that start with `folder` ("Dialogs/"), in order.
    static std::vector<std::string> PrefabPaths(std::string_view folder);
    // The template object of a registered prefab (see Prefabs::BuildTemplate), or null.
    static GameObject* Load(std::string_view path);
    template <class T>
    static T* Load(std::string_view path) {
        GameObject* go = Load(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    using AssetFactory = std::function<std::unique_ptr<ScriptableObject>()>;
    static void RegisterAsset(const std::string& path, AssetFactory factory);
    // The asset object at `path`, made on first use and kept for the process; null when none is registered.
    static ScriptableObject* LoadAsset(std::string_view path);
    template <class T>
    static T* LoadAsset(std::string_view path) {
        return dynamic_cast<T*>(LoadAsset(path));
    }
    // Forgets the asset objects made so far (registrations stay).
    static void UnloadAssets();
};

}  // namespace engine
