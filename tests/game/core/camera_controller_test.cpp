#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "game/core/camera_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

class CameraControllerTest : public mf::test::EngineTest {};

TEST_F(CameraControllerTest, TheMainCameraKeepsThePortraitDesignsHorizontalView) {
    auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<CameraController>();
    EXPECT_EQ(CameraController::Instance(), cameras);
    cameras->SetMainCameraView(45);  // no camera yet: nothing to fit, and no failure
    cameras->mainCamera = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
    struct Case {
        int width, height;
    } screens[] = {{1080, 1920}, {1440, 1920}, {1080, 2400}, {1920, 1080}};
    for (const Case& s : screens) {
        engine::Screen::SetResolution(s.width, s.height);
        cameras->SetMainCameraView(45);
        const float fov = cameras->mainCamera->fieldOfView;
        // The horizontal view: 2·atan(tan(v/2)·aspect), the same on every screen.
        const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
        // Dividing by 360 rather than 180 turns degrees into half the angle in radians. At 1440 ×
        // 1920 the design gives tan(22.5°) · 0.5625 ≈ 0.233, so fov should be 2 · atan(0.233 /
        // 0.75) ≈ 34.5°.
        const float horizontal = 2 * std::atan(std::tan(fov * 3.14159265f / 360) * aspect);
        const float design = 2 * std::atan(std::tan(45 * 3.14159265f / 360) * (1080.0f / 1920.0f));
        EXPECT_NEAR(horizontal, design, 1e-5f) << s.width << " × " << s.height;
        if (s.width == 1080 && s.height == 1920) {
            EXPECT_NEAR(fov, 45, 1e-4f);
        }
        if (s.width == 1440) {
            EXPECT_LT(fov, 45) << "a wider screen shows less height";
        }
    }
}

// A window resized while the battlefield shows (narrower than the game, or back) gets the design's width
// again on the next frame: before, the view stayed as fitted at the start and a narrow window cut the
// roads at both sides.
TEST_F(CameraControllerTest, AResizedScreenIsFittedAgainBeforeTheNextFrame) {
    auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<CameraController>();
    cameras->mainCamera = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
    engine::Screen::SetResolution(540, 960);
    cameras->SetMainCameraView(60);
    EXPECT_NEAR(cameras->mainCamera->fieldOfView, 60, 1e-4f);
    for (const auto& [width, height] : {std::pair{300, 1000}, std::pair{394, 700}, std::pair{540, 960}}) {
        engine::Screen::SetResolution(width, height);
        Step();
        EXPECT_NEAR(cameras->mainCamera->fieldOfView, CameraController::FitFieldOfView(60, width, height),
                    1e-4f)
            << width << " × " << height;
    }
}

}  // namespace
