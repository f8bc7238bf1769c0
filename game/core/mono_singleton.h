#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"
#include "game/core/run_local.h"

namespace Core {

// A scene component with one instance, found or made on demand: the stored instance while it lives, else
// any live T in the loaded scenes, else a new object named after T with a T on it. It is neither made
// persistent nor de-duplicated; after a scene change the next access finds or makes a new one.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        engine::Ref<T>& stored = m_ins();
        if (stored) return stored.get();
        if (T* found = engine::SceneManager::FindObjectOfType<T>()) {
            stored = found;
            return found;
        }
        T* made = engine::GameObject::Create(engine::SimpleTypeName<T>())->template AddComponent<T>();
        stored = made;
        return made;
    }
    // The stored instance if it is alive, without finding or making one.
    static T* InstanceIfAlive() { return m_ins().get(); }

protected:
    static engine::Ref<T>& m_ins() {
        static Core::RunLocal<engine::Ref<T>> instance;
        return *instance;
    }
};

}  // namespace Core
