#include "game/play/game_session.h"

#include "engine/core/process_state.h"
#include "engine/core/scene.h"
#include "game/config/db/database.h"
#include "game/desktop/desktop_host.h"
#include "game/flow/game_content.h"
#include "game/flow/game_controller.h"
#include "game/flow/scenes.h"

namespace {
// Outlives the session on purpose (see LastFailedStart), so it is not process state.
GameSession::FailedStart& LastFailure() {
    static GameSession::FailedStart failed;
    return failed;
}
}  // namespace

GameSession::GameSession(std::function<void(engine::Engine&)> attach) : attach_(std::move(attach)) {}

GameSession::~GameSession() {
    if (engine_)
        LastFailure() = {Database::Failure(), Database::HasFailed() ? Database::LastError() : std::string()};
    engine_.reset();
    engine::ProcessState::ResetAll();
}

void GameSession::Boot(engine::Engine& engine) {
    // The native host is process state: bound again for every run.
    DesktopHost::Register();
    RegisterGameContent();
    engine.Boot(Scenes::Launcher);
}

void GameSession::Start() {
    LastFailure() = {};
    if (!engine_) engine_ = std::make_unique<engine::Engine>();
    Boot(*engine_);
    if (attach_) attach_(*engine_);
}

void GameSession::Restart() {
    engine_.reset();
    engine::ProcessState::ResetAll();
    Start();
}

bool GameSession::InMain() {
    if (engine::SceneManager::GetActiveScene().name() != Scenes::Main) return false;
    GameController* controller = engine::SceneManager::FindObjectOfType<GameController>();
    return controller && controller->levelData;
}

bool GameSession::RunToMain(int maxFrames, double dt) {
    for (int i = 0; i < maxFrames && !InMain() && !Database::HasFailed(); ++i)
        engine_->Step(dt);
    return InMain();
}

const GameSession::FailedStart& GameSession::LastFailedStart() {
    return LastFailure();
}
