#pragma once

#include <string>

#include "engine/core/resources.h"
#include "engine/core/type_name.h"
#include "game/core/run_local.h"

namespace Core {

// An asset-backed object with one instance, loaded from the resource "Asset/" + the simple name of T.
// When no such asset exists the instance is empty (null) and the next access tries again.
template <class T>
class ScriptableSingleton : public engine::ScriptableObject {
public:
    static T* Instance() {
        engine::Ref<T>& stored = instance();
        if (stored) return stored.get();
        T* loaded = Load();
        stored = loaded;
        if (loaded) loaded->OnInit();
        return loaded;
    }
    static T* Load() { return engine::Resources::LoadAsset<T>("Asset/" + engine::SimpleTypeName<T>()); }

    // Called once after the asset is loaded.
    virtual void OnInit() {}
    // Derived loaders prepare their pools here; the game flow calls it.
    virtual void Init() {}

private:
    static engine::Ref<T>& instance() {
        static Core::RunLocal<engine::Ref<T>> stored;
        return *stored;
    }
};

}  // namespace Core
