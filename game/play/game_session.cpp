#include "game/play/game_session.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/process_state.h"
#include "engine/core/scene.h"
#include "game/config/db/database.h"
#include "game/desktop/desktop_host.h"
#include "game/flow/game_content.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_wiring.h"
#include "game/flow/save_copy_files.h"
#include "game/flow/scenes.h"
#include "game/net/sync_data.h"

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
        LastFailure() = {Database::Failure(), Database::HasFailed() ? Database::PlayerReason() : std::string(),
                         Database::Fallback()};
    engine_.reset();
    services_.reset();
    engine::ProcessState::ResetAll();
}

void GameSession::Boot(engine::Engine& engine, Core::Services& services) {
    // The native host is process state: bound again for every run.
    DesktopHost::Register();
    RegisterGameContent();
    WireGame(services);
    engine.Boot(Scenes::Launcher);
}

void GameSession::Start() {
    LastFailure() = {};
    if (!services_) services_ = std::make_unique<Core::Services>();
    if (!engine_) engine_ = std::make_unique<engine::Engine>();
    ApplyClock();  // for what the first scene reads as it loads
    Boot(*engine_, *services_);
    ApplyClock();  // the host's registration started a clock of its own
    if (attach_) attach_(*engine_);
}

void GameSession::Restart() {
    if (clock_) clock_ = engine::DeviceClock::UnixSeconds();  // carries on from where it is
    engine_.reset();
    services_.reset();
    engine::ProcessState::ResetAll();
    // With the save closed: a copy brought back from the settings goes in place of it now.
    SaveCopyFiles::StageBetweenRuns();
    Start();
}

void GameSession::SetClock(std::int64_t unixSeconds) {
    clock_ = static_cast<double>(unixSeconds);
    if (!engine_) return;
    ApplyClock();
    if (SyncData* sync = SyncData::InstanceIfAlive()) sync->SyncServerTime();
}

void GameSession::ApplyClock() {
    if (!clock_) return;
    engine::DeviceClock::Pin(*clock_);
    DesktopHost::SetClock(static_cast<std::int64_t>(std::floor(*clock_)));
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
