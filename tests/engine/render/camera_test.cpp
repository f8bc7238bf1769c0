#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/vector4.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/math_expect.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Screen;
using engine::Vector3;

using mf::test::ExpectNear;

class CameraTest : public mf::test::EngineTest {
protected:
    // A battlefield view: above and behind the origin, looking down at it at 45 degrees.
    Camera* MakeCamera(const char* name = "Main Camera", bool tagged = true) {
        GameObject* go = GameObject::Create(name);
        if (tagged) go->SetTag("MainCamera");
        go->transform().SetPosition({0, 10, -10});
        go->transform().LookAt({0, 0, 0});
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldScreenAndViewportRoundTripWithDepth) {
    Camera* cam = MakeCamera();
    cam->fieldOfView = 40;
    const Vector3 points[] = {{0, 0, 0}, {2.5f, 0, 1}, {-3, 1.5f, -2}, {0.7f, -0.4f, 6}, {4, 0, -4}};
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (Vector3 w : points) {
            SCOPED_TRACE(testing::Message()
                         << (ortho ? "ortho " : "perspective ") << w.x << "," << w.y << "," << w.z);
            const Vector3 screen = cam->WorldToScreenPoint(w);
            ExpectNear(cam->ScreenToWorldPoint(screen), w, 2e-4f);
            const Vector3 viewport = cam->WorldToViewportPoint(w);
            ExpectNear(cam->ViewportToWorldPoint(viewport), w, 2e-4f);
            ExpectNear(cam->ScreenToViewportPoint(screen), viewport, 1e-5f);
            // The matrices the backend projects with agree with the conversions.
            engine::Vector4 clip =
                cam->projectionMatrix() * (cam->worldToCameraMatrix() * engine::Vector4(w, 1));
            EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, viewport.y, 1e-4f);
        }
    }

    cam->orthographic = false;
    // The point looked at is the centre of the screen, at its distance; depth is along the view axis.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, std::sqrt(200.0f)}, 1e-3f);
    // The top edge of the view is half the field of view above the axis.
    const Vector3 top = cam->ViewportToWorldPoint({0.5f, 1, 5});
    EXPECT_NEAR(Vector3::Angle(top - cam->transform().position(), cam->transform().forward()), 20.0f, 1e-3f);
    // A point behind the camera has negative depth.
    EXPECT_LT(cam->WorldToViewportPoint({0, 20, -20}).z, 0.0f);
}

TEST_F(CameraTest, ScreenSizeAndCameraRectShapeTheView) {
    Camera* cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
    Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    EXPECT_EQ(cam->pixelWidth(), 1920);

    // A camera on the right half of the screen maps its own rectangle to the viewport.
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(cam->aspect(), 960.0f / 1080.0f);
    ExpectNear(cam->ScreenToViewportPoint({960, 540, 3}), {0, 0.5f, 3}, 1e-6f);
    ExpectNear(cam->ViewportToScreenPoint({1, 1, 0}), {1920, 1080, 0}, 1e-3f);

    // Orthographic: orthographicSize is half the height in world units.
    cam->rect = {0, 0, 1, 1};
    cam->orthographic = true;
    cam->orthographicSize = 3;
    cam->transform().SetPosition({0, 0, -10});
    cam->transform().SetRotation(engine::Quaternion::identity());
    ExpectNear(cam->WorldToViewportPoint({3 * 1920.0f / 1080.0f, 3, 0}), {1, 1, 10}, 1e-5f);
    cam->SetAspect(2);
    ExpectNear(cam->WorldToViewportPoint({6, -3, 0}), {1, 0, 10}, 1e-5f);

    Screen::SetResolution(0, 100);  // refused
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_TRUE(Logged("not a screen size"));
    Screen::SetSafeArea({-10, 80, 2000, 900});
    EXPECT_EQ(Screen::safeArea(), engine::Rect(0, 80, 1920, 900));
}

TEST_F(CameraTest, ScreenPointToRayMeetsTheGroundWhereThePointWasDrawn) {
    ASSERT_TRUE(engine::LayerMask::DefineLayer(8, "Plane"));
    GameObject* ground = GameObject::Create("ground");
    ground->SetLayer(8);
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};

    Camera* cam = MakeCamera();
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (Vector3 spot : {Vector3{0, 0, 0}, Vector3{1.6f, 0, 2.4f}, Vector3{-3, 0, -1}}) {
            SCOPED_TRACE(testing::Message()
                         << (ortho ? "ortho " : "perspective ") << spot.x << "," << spot.z);
            const Vector3 pixel = cam->WorldToScreenPoint(spot);
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay(pixel), hit, INFINITY,
                                                 engine::LayerMask::GetMask("Plane")));
            ExpectNear(hit.point, spot, 2e-3f);
        }
    }
    // The ray starts on the near plane.
    const engine::Ray centre = cam->ScreenPointToRay({540, 960, 0});
    EXPECT_NEAR(cam->WorldToViewportPoint(centre.origin).z, cam->nearClipPlane, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndDepthOrdersDrawing) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera("UI Camera", false);
    ui->depth = 5;
    Camera* first = MakeCamera("first");
    Camera* second = MakeCamera("second");
    second->depth = -1;
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);  // enabled again, now after the second
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(engine::RenderWorld::cameras(), (std::vector<Camera*>{second, first, ui}));
    engine::Destroy(second->gameObject());
    Step();
    EXPECT_EQ(Camera::main(), first);
}

}  // namespace
