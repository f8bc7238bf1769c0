#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/math_expect.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using mf::test::ExpectNear;
namespace RTU = engine::RectTransformUtility;

using MappingTest = mf::test::UITest;

TEST_F(MappingTest, ScreenPointsFindTheirPlaceInRectanglesOfBothKindsOfCanvas) {
    // The same button on an overlay and on a camera canvas: both show it at the same pixels, so a screen
    // point lands at the same local point.
    GameObject* camObject = GameObject::Create("UICamera");
    camObject->transform().SetPosition({50, -20, -30});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 9.6f;
    engine::Canvas* world = MakeCanvas("WorldUI");
    world->renderMode = engine::RenderMode::ScreenSpaceCamera;
    world->SetWorldCamera(cam);
    world->planeDistance = 10;

    struct Case {
        engine::Canvas* canvas;
        const Camera* camera;
    };
    for (const Case& c : {Case{canvas, nullptr}, Case{world, cam}}) {
        SCOPED_TRACE(c.canvas->name());
        auto* button = RectTransform::Create("button", &c.canvas->rectTransform());
        button->SetAnchors({1, 0}, {1, 0});  // bottom-right corner
        button->SetPivot({1, 0});
        button->SetSizeDelta({200, 100});
        button->SetAnchoredPosition({-40, 60});
        engine::Canvas::ForceUpdateCanvases();

        Vector2 local;
        ASSERT_TRUE(RTU::ScreenPointToLocalPointInRectangle(*button, {1080 - 140, 110}, c.camera, local));
        ExpectNear(local, {-100, 50}, 1e-2f);  // the middle: pivot at the bottom-right corner
        EXPECT_TRUE(RTU::RectangleContainsScreenPoint(*button, {1080 - 45, 65}, c.camera));
        EXPECT_FALSE(RTU::RectangleContainsScreenPoint(*button, {1080 - 35, 65}, c.camera));

        // And back: the world point of a screen point shows at that screen point.
        Vector3 w;
        ASSERT_TRUE(RTU::ScreenPointToWorldPointInRectangle(*button, {700, 300}, c.camera, w));
        ExpectNear(RTU::WorldToScreenPoint(c.camera, w), {700, 300}, 1e-2f);
    }
}

TEST_F(MappingTest, WorldPointsReachTheInterfaceAtTheSameViewportPoint) {
    GameObject* mainObject = GameObject::Create("Main Camera");
    mainObject->transform().SetPosition({0, 14, -10});
    mainObject->transform().LookAt({0, 0, 3});
    auto* main = mainObject->AddComponent<Camera>();
    GameObject* uiObject = GameObject::Create("UI Camera");
    uiObject->transform().SetPosition({1000, 0, 0});
    auto* ui = uiObject->AddComponent<Camera>();
    ui->orthographic = true;

    // An enemy on the battlefield, and where a coin flying from it starts in the interface's world.
    const Vector3 enemy{1.5f, 0, 4};
    const Vector3 there = RTU::WorldToCameraWorld(*main, enemy, *ui, 100);
    const Vector3 a = main->WorldToScreenPoint(enemy), b = ui->WorldToScreenPoint(there);
    ExpectNear(Vector2(a.x, a.y), Vector2(b.x, b.y), 1e-2f);
    EXPECT_NEAR(b.z, 100, 1e-3f);
}

}  // namespace
