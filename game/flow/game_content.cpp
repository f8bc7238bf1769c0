#include "game/flow/game_content.h"

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "game/art/art.h"
#include "game/core/dont_destroy_loader.h"
#include "game/flow/application_start.h"
#include "game/flow/launcher_controller.h"
#include "game/flow/scenes.h"
#include "game/foundation/drovane/dont_destroy_loader.h"
#include "game/ui/interface_content.h"

namespace {
void BuildBootstrap(engine::GameObject& root) {
    root.AddComponent<ApplicationStart>();
    root.AddComponent<DontDestroyLoader>();
}

void BuildLauncher(engine::Scene&) { engine::GameObject::Create("Launcher")->AddComponent<LauncherController>(); }
}  // namespace

void RegisterGameContent() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Resources::RegisterPrefab("Prefabs/Bootstrap", BuildBootstrap);
    engine::SceneManager::Register(Scenes::Launcher, BuildLauncher);
    engine::Engine::AddStartupHook(&Drovane::DontDestroyLoader::OnRuntimeMethodLoad);
    // Sprites and sounds by name; their pixels and samples are made when first loaded.
    Art::BuildAll();
    // Dialogs, the game screen and the pieces they copy.
    InterfaceContent::Register();
}
