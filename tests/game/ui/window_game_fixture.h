#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/image_file.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/core/camera_controller.h"
#include "tests/game/flow/game_test.h"
#include "tests/support/drawn_frame.h"
#include "tests/support/offscreen_backend.h"

namespace mf::test {

// The whole game booted in this process and drawn through the real SDL backend offscreen (software
// renderer, hidden window, no sound), up to the home screen of the scene "Main". Set MF_UI_SHOTS to a
// folder to keep the pictures.
class WindowGameTest : public GameTest {
protected:
    // The window first (the screen is its size, text measures with its fonts), then the game as the
    // application boots it. `widestAspect` 0 lets the screen take the window's shape.
    void OpenWindowGame(int width, int height, float widestAspect = 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::BackendOptions o = mf::test::OffscreenBackendOptions(width, height);
        o.widestAspect = widestAspect;
        std::string error;
        backend = engine::CreateSdlBackend(o, error);
        ASSERT_TRUE(backend) << error;
        backend->Attach(engine());
        ApplicationStart::SetKeepLogging(true);
        GameSession::Boot(engine(), services());
        ASSERT_GT(RunToMain(), 0) << "the main scene never started";
        ASSERT_NE(Controller()->gameUi.get(), nullptr);
    }

    // Frames of 1/60 s with the platform's events taken in, as the window loop runs them.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            backend->PumpEvents();
            Step();
        }
    }

    engine::RgbaImage Shot(const std::string& name) {
        const char* keep = std::getenv("MF_UI_SHOTS");
        const std::filesystem::path file = (keep ? std::filesystem::path(keep) : dataDir()) / (name + ".png");
        return DrawnFrame(*backend, file, [this] { Step(); });
    }

    // An interface element's rectangle in screen pixels (bottom-left origin).
    static engine::Rect OnScreen(const engine::RectTransform& element) {
        engine::CanvasUpdate::Run();
        const auto corners = element.GetWorldCorners();
        const engine::Camera* cam = CameraController::Instance()->uiCamera.get();
        const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
        const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
        return engine::Rect::MinMaxRect(a.x, a.y, b.x, b.y);
    }

    std::unique_ptr<engine::Backend> backend;
};

}  // namespace mf::test
