/*
 * Loads the main scene and, inside it, switches between home and battle by showing one panel,
 * hiding the other and then telling the game controller. Going home also brings the arena in line
 * with the current chapter, while going to battle leaves it as it is. The static moves between the
 * panels go through Instance, so they need a SceneNavigation to exist.
 */
#include "game/flow/scene_navigation.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "game/config/records/chapter_config.h"
#include "game/flow/game_controller.h"
#include "game/flow/scenes.h"
#include "game/state/user_data_store.h"

void SceneNavigation::EnterMain() { engine::SceneManager::LoadScene(Scenes::Main); }

void SceneNavigation::GoToHome() { Instance()->OnGoToHome(); }
void SceneNavigation::GoToGame() { Instance()->OnGoToGame(); }

std::string SceneNavigation::GetShouldShowArena() const {
    return ChapterConfig::GetChapterById(UserDataStore::Instance()->CurrentChapter)->arenaName;
}

void SceneNavigation::ChangeGameArena(const std::string& arenaName) {
    if (gameArena && gameArena->prefab() && gameArena->prefab()->name == arenaName) return;
    if (gameArena) engine::Destroy(gameArena.get());
    // Cleared before the lookup, so an unknown arena name leaves no arena instead of a reference
    // to the destroyed one.
    gameArena = nullptr;
    const engine::Prefab* prefab = engine::Resources::LoadPrefab("GameArena/" + arenaName);
    if (!prefab) {
        engine::Log::Error("no arena named '" + arenaName + "'");
        return;
    }
    gameArena = engine::Instantiate(*prefab);
}

void SceneNavigation::OnGoToHome() {
    if (homePanel) homePanel->SetActive(true);
    if (gamePanel) gamePanel->SetActive(false);
    ChangeGameArena(GetShouldShowArena());
    if (gameController) gameController->TranslateToHome();
}

void SceneNavigation::OnGoToGame() {
    if (homePanel) homePanel->SetActive(false);
    if (gamePanel) gamePanel->SetActive(true);
    if (gameController) gameController->TranslateToGame();
}
