#pragma once

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/core/run_local.h"

namespace Core {

// A scene component with one instance on a persistent, unnamed object, made on first use.
template <class T>
class MonoSingleGenerator : public engine::Component {
public:
    static T* GetMonoEntity() {
        engine::Ref<T>& stored = instance();
        if (!stored) {
            engine::GameObject* go = engine::GameObject::Create("");
            stored = go->AddComponent<T>();
            engine::DontDestroyOnLoad(*go);
        }
        return stored.get();
    }

private:
    static engine::Ref<T>& instance() {
        static Core::RunLocal<engine::Ref<T>> stored;
        return *stored;
    }
};

}  // namespace Core
