#include "game/ui/interface_camera.h"

#include "engine/core/scene.h"

engine::Camera* InterfaceCamera::Get() {
    // The scene's interface camera is the one named so; the camera controller takes over once it exists.
    for (engine::Camera* camera : engine::SceneManager::FindObjectsOfType<engine::Camera>())
        if (camera->gameObject().name() == "UICamera") return camera;
    return nullptr;
}
