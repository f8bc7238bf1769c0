/*
 * Passes the interface's requests on to the flow: SceneFlowNavigation to SceneNavigation, the
 * TimeManager and the scene's GameController, SaveCopyService to SaveCopyFiles, and
 * BoardArrivalFlight to the board's soldier generation. None of the three classes keeps state, so
 * the result of a call depends on what it is forwarded to.
 */
#include "game/flow/flow_services.h"

#include <utility>

#include "engine/core/scene.h"
#include "game/board/generation_soldiers_in_board.h"
#include "game/flow/game_controller.h"
#include "game/flow/save_copy_files.h"
#include "game/flow/scene_navigation.h"
#include "game/flow/time_manager.h"

void SceneFlowNavigation::GoToHome() { SceneNavigation::GoToHome(); }
void SceneFlowNavigation::GoToGame() { SceneNavigation::GoToGame(); }
void SceneFlowNavigation::ChangeTimeSpeed(bool isSpeedUp) { TimeManager::Instance().ChangeTimeSpeed(isSpeedUp); }
void SceneFlowNavigation::EnterIdle() {
    // Only the main scene has a controller; elsewhere the home screen has no idle battle to start.
    if (auto* controller = engine::SceneManager::FindObjectOfType<GameController>()) controller->EnterIdle();
}

// Does nothing when the loaded scene has no controller; the controller in turn ignores the call
// unless a battle is in Play.
void SceneFlowNavigation::Retreat() {
    if (auto* controller = engine::SceneManager::FindObjectOfType<GameController>()) controller->Retreat();
}

std::optional<std::filesystem::path> SaveCopyService::Export(std::string& error) { return SaveCopyFiles::Export(error); }
std::filesystem::path SaveCopyService::Folder() { return SaveCopyFiles::Folder(); }
std::vector<SaveCopies::Copy> SaveCopyService::List() {
    std::vector<Copy> copies;
    for (const SaveCopyFiles::Found& f : SaveCopyFiles::List()) copies.push_back({f.file, SaveCopyFiles::Summary(f.copy)});
    return copies;
}
std::optional<SaveCopies::Copy> SaveCopyService::Check(const std::filesystem::path& file, std::string& error) {
    const auto copy = SaveCopyFiles::Check(file, error);
    // An empty result means the file was refused; the error string is handed straight to
    // SaveCopyFiles::Check and gets no text here.
    if (!copy) return std::nullopt;
    return Copy{file, SaveCopyFiles::Summary(*copy)};
}
void SaveCopyService::BringBack(const std::filesystem::path& file) { SaveCopyFiles::RequestBringBack(file); }

// The soldier and the callback are moved into a temporary that lives only for this call, and its
// answer is returned unchanged.
bool BoardArrivalFlight::ToBoard(std::shared_ptr<SoldierData> soldier, engine::Vector3 from, std::function<void()> onLanded) {
    return Game::Battle::GenerationSoldiersInBoard(std::move(soldier)).ToBoard(from, std::move(onLanded));
}
