#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/core/mono_singleton.h"

class GameController;

// Moves between the scenes and, in the main scene, between the home screen and the battle; keeps the
// arena scenery of the current chapter.
class SceneNavigation : public Core::MonoSingleton<SceneNavigation> {
public:
    engine::Ref<engine::GameObject> homePanel;
    engine::Ref<engine::GameObject> gamePanel;
    engine::Ref<GameController> gameController;
    engine::Ref<engine::GameObject> gameArena;

    // Replaces the launcher by the scene "Main"; the load completes before the next frame.
    static void EnterMain();
    static void GoToHome();
    static void GoToGame();

    std::string GetShouldShowArena() const;
    // Keeps the current arena when it was made from the template of that name; otherwise replaces it.
    void ChangeGameArena(const std::string& arenaName);
    void InitGameArena() { ChangeGameArena(GetShouldShowArena()); }

private:
    void OnGoToHome();
    void OnGoToGame();
};
