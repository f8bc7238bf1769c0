/*
 * Creates the bootstrap object from its prefab, and lets the first loader that wakes keep itself
 * and copies of its templates across scene loads.
 */
#include "game/foundation/drovane/dont_destroy_loader.h"

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "game/core/run_local.h"

namespace Drovane {

bool& DontDestroyLoader::isLoaded() {
    static Core::RunLocal<bool> loaded;
    return *loaded;
}

void DontDestroyLoader::OnRuntimeMethodLoad() {
    if (engine::GameObject* bootstrap = engine::Resources::Load("Prefabs/Bootstrap")) engine::Instantiate(*bootstrap);
}

void DontDestroyLoader::Awake() {
    if (isLoaded()) return;
    // Set before any template is copied, so a loader woken during the copying returns at once.
    isLoaded() = true;
    engine::DontDestroyOnLoad(gameObject());
    for (const auto& t : templates) {
        if (!t) continue;
        if (engine::GameObject* copy = engine::Instantiate(*t)) engine::DontDestroyOnLoad(*copy);
    }
}

}  // namespace Drovane
