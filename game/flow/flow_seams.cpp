/*
 * Fills the interface's hooks with lambdas that forward to navigation, game speed, the board and
 * the save copies, then lets the board interface and the guides install theirs. The lambdas
 * capture nothing and look up their target when called, so they hold no pointer into a scene that
 * may be gone.
 */
#include "game/flow/flow_seams.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "game/board/generation_soldiers_in_board.h"
#include "game/flow/game_controller.h"
#include "game/flow/save_copy_files.h"
#include "game/flow/scene_navigation.h"
#include "game/flow/time_manager.h"
#include "game/guides/guide_seams.h"
#include "game/ui/board_interface.h"
#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/game_flow_hooks.h"
#include "game/ui/save_copy_hooks.h"

void FlowSeams::Install() {
    GameFlowHooks::GoToHome() = [] { SceneNavigation::GoToHome(); };
    GameFlowHooks::GoToGame() = [] { SceneNavigation::GoToGame(); };
    GameFlowHooks::EnterIdle() = [] {
        // Searched for on each call; in a scene without a controller the request does nothing.
        if (auto* controller = engine::SceneManager::FindObjectOfType<GameController>()) controller->EnterIdle();
    };
    GameFlowHooks::ChangeTimeSpeed() = [](bool isSpeedUp) { TimeManager::Instance().ChangeTimeSpeed(isSpeedUp); };
    Dialogs::CardDialog::ToBoard() = [](std::shared_ptr<SoldierData> soldier, engine::Vector3 from,
                                        std::function<void()> onLanded) {
        return Game::Battle::GenerationSoldiersInBoard(std::move(soldier)).ToBoard(from, std::move(onLanded));
    };
    SaveCopyHooks::Export() = [](std::string& error) { return SaveCopyFiles::Export(error); };
    SaveCopyHooks::Folder() = [] { return SaveCopyFiles::Folder(); };
    SaveCopyHooks::List() = [] {
        std::vector<SaveCopyHooks::Copy> copies;
        // The interface gets its own Copy type, a path and a summary, rather than the archive type
        // of the flow.
        for (const SaveCopyFiles::Found& f : SaveCopyFiles::List()) copies.push_back({f.file, SaveCopyFiles::Summary(f.copy)});
        return copies;
    };
    // The return type is spelled out because the two returns, nullopt and a Copy, would not deduce
    // to one type. An empty result means the check failed.
    SaveCopyHooks::Check() = [](const std::filesystem::path& file, std::string& error) -> std::optional<SaveCopyHooks::Copy> {
        const auto copy = SaveCopyFiles::Check(file, error);
        if (!copy) return std::nullopt;
        return SaveCopyHooks::Copy{file, SaveCopyFiles::Summary(*copy)};
    };
    SaveCopyHooks::BringBack() = [](const std::filesystem::path& file) { SaveCopyFiles::RequestBringBack(file); };
    BoardInterface::Install();
    Guides::GuideSeams::Install();
}
