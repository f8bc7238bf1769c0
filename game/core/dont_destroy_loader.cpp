/*
 * Copies the templates once per run: the flag lives in RunLocal, so a new run starts with it false
 * and loads them again.
 */
#include "game/core/dont_destroy_loader.h"

#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "game/core/run_local.h"

bool& DontDestroyLoader::isLoaded() {
    static Core::RunLocal<bool> loaded;
    return *loaded;
}

void DontDestroyLoader::Awake() {
    if (isLoaded()) return;
    // Set before copying, so an Awake reached meanwhile returns at once.
    isLoaded() = true;
    for (const auto& t : templates) {
        if (!t) continue;
        engine::GameObject* copy = engine::Instantiate(*t);
        if (!copy) continue;
        copy->SetName(t->name());
        engine::DontDestroyOnLoad(*copy);
    }
}
