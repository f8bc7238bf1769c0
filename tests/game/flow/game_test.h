#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/board/battlefield.h"
#include "game/core/camera_controller.h"
#include "game/flow/application_start.h"
#include "game/flow/game_controller.h"
#include "game/flow/scene_navigation.h"
#include "game/play/game_session.h"
#include "game/state/user_data_store.h"
#include "tests/support/database_fixture.h"

namespace mf::test {

// The whole game in this process, as the application starts it: the desktop host, the game's content,
// the launcher scene and, once the data is in, the scene "Main". The screen is the 1080 × 1920 design.
class GameTest : public DatabaseTest {
protected:
    void Boot() {
        engine::Screen::SetResolution(1080, 1920);
        ApplicationStart::SetKeepLogging(true);
        GameSession::Boot(engine(), services());
    }

    // Frames until the main scene has started; the number of frames it took, or -1.
    int RunToMain(int maxFrames = 300) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Step();
            if (GameSession::InMain()) return frame;
        }
        return -1;
    }

    void StartGame() {
        Boot();
        ASSERT_GT(RunToMain(), 0) << "the main scene never started";
    }
    // A new process on the same data folder.
    void RestartGame() {
        Restart();
        StartGame();
    }

    static GameController* Controller() { return engine::SceneManager::FindObjectOfType<GameController>(); }
    static Game::Battle::Battlefield* Field() {
        GameController* c = Controller();
        return c ? c->battlefield.get() : nullptr;
    }
    static UserDataStore& Player() { return *UserDataStore::Instance(); }
    static SoldierStore& Soldiers() { return Player().SoldierStore(); }
    static int Coins() { return Player().GetCurrencyBalance(CurrencyType::Coins); }

    // A tap at the middle of an interface element, through the pointer and the event system.
    void Tap(const engine::RectTransform& element) {
        engine::CanvasUpdate::Run();  // the layout, as a drawn frame would have it
        const auto corners = element.GetWorldCorners();
        const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        const engine::Vector2 at =
            engine::RectTransformUtility::WorldToScreenPoint(CameraController::Instance()->uiCamera.get(), middle);
        engine::Input::PressPointer(at);
        Step();
        engine::Input::ReleasePointer(at);
        Step();
    }
};

}  // namespace mf::test
