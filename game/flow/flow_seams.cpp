#include "game/flow/flow_seams.h"

#include <memory>
#include <utility>

#include "engine/core/scene.h"
#include "game/board/generation_soldiers_in_board.h"
#include "game/flow/game_controller.h"
#include "game/flow/scene_navigation.h"
#include "game/flow/time_manager.h"
#include "game/guides/guide_seams.h"
#include "game/ui/board_interface.h"
#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/game_flow_hooks.h"

void FlowSeams::Install() {
    GameFlowHooks::GoToHome() = [] { SceneNavigation::GoToHome(); };
    GameFlowHooks::GoToGame() = [] { SceneNavigation::GoToGame(); };
    GameFlowHooks::EnterIdle() = [] {
        if (auto* controller = engine::SceneManager::FindObjectOfType<GameController>()) controller->EnterIdle();
    };
    GameFlowHooks::ChangeTimeSpeed() = [](bool isSpeedUp) { TimeManager::Instance().ChangeTimeSpeed(isSpeedUp); };
    Dialogs::CardDialog::ToBoard() = [](std::shared_ptr<SoldierData> soldier, engine::Vector3 from,
                                        std::function<void()> onLanded) {
        return Game::Battle::GenerationSoldiersInBoard(std::move(soldier)).ToBoard(from, std::move(onLanded));
    };
    BoardInterface::Install();
    Guides::GuideSeams::Install();
}
