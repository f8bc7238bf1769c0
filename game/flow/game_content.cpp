#include "game/flow/game_content.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/art/art.h"
#include "game/board/battle_content.h"
#include "game/flow/arena_templates.h"
#include "game/flow/launcher_controller.h"
#include "game/flow/main_scene.h"
#include "game/flow/persistent_templates.h"
#include "game/flow/scenes.h"
#include "game/foundation/drovane/dont_destroy_loader.h"
#include "game/guides/guide_templates.h"
#include "game/ui/interface_content.h"

void RegisterGameContent() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Sprites and sounds by name; their pixels and samples are made when first loaded.
    Art::BuildAll();
    // Units, effects and the battlefield maps; a map with bad data is reported and left out.
    Game::Battle::RegisterBattleContent();
    ArenaTemplates::Register();
    // Dialogs, the game screen and the pieces they copy.
    InterfaceContent::Register();
    Guides::GuideTemplates::Register();
    PersistentTemplates::Register();
    engine::SceneManager::Register(Scenes::Launcher, [](engine::Scene&) { LauncherController::BuildScene(); });
    engine::SceneManager::Register(Scenes::Main, [](engine::Scene&) { MainScene::Build(); });
    engine::Engine::AddStartupHook(&Drovane::DontDestroyLoader::OnRuntimeMethodLoad);
}
