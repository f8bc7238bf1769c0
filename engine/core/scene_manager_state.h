#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"

namespace engine {

// The scenes of one engine instance. Internal to engine/core.
class SceneManagerState {
public:
    SceneManagerState();
    ~SceneManagerState();
    void DestroyAll();

    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> templates;
    std::string pendingLoad;
};

// Moves a root object into `scene` and refreshes its activation.
void MoveRootToScene(GameObject& object, Scene& scene);

}  // namespace engine
