/*
 * Puts the main scene together in code: the world and interface cameras, the game screen from its
 * prefab, and the flow objects that run the game. Build makes the cameras first because the
 * screen's canvases need the interface camera, then links the screen's panels, the GameController
 * and the IdleController to one another. A screen that cannot be loaded leaves its references
 * empty, and the rest of the scene is still built.
 */
#include "game/flow/main_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/board/board_cursor.h"
#include "game/board/touch_operation_director.h"
#include "game/core/camera_controller.h"
#include "game/economy/idle/idle_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/scene_navigation.h"
#include "game/flow/test_level.h"
#include "game/ui/interface_content.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/screen/level_progress_bar.h"

namespace {
// The two camera masks are made from this bit and complement each other: 1 << 5 is 32, which the
// interface camera draws and the main camera leaves out. Nothing is drawn twice.
constexpr int kUiLayer = 5;

CameraController* BuildCameras() {
    engine::GameObject* rig = engine::GameObject::Create("Cameras");
    auto* cameras = rig->AddComponent<CameraController>();

    // Placed and fitted by the battlefield when its map starts.
    engine::GameObject* main = engine::GameObject::Create("Main Camera", &rig->transform());
    main->SetTag("MainCamera");
    auto* mainCamera = main->AddComponent<engine::Camera>();
    mainCamera->cullingMask = ~(1 << kUiLayer);
    mainCamera->backgroundColor = {0.36f, 0.55f, 0.34f, 1};
    cameras->mainCamera = mainCamera;

    // 19.2 units for the 1920 design pixels, drawn over the world.
    engine::GameObject* ui = engine::GameObject::Create("UICamera", &rig->transform());
    ui->transform().SetPosition({0, 0, -100});
    auto* uiCamera = ui->AddComponent<engine::Camera>();
    uiCamera->orthographic = true;
    // An orthographic size is half the height: 2 x 9.6 gives 19.2 units, so one unit is 100 design
    // pixels.
    uiCamera->orthographicSize = 9.6f;
    uiCamera->depth = 1;
    uiCamera->cullingMask = 1 << kUiLayer;
    // Clearing here would wipe the world that the main camera has already drawn beneath.
    uiCamera->clearsBackground = false;
    cameras->uiCamera = uiCamera;
    return cameras;
}

// Returns null when the prefab is missing. The panels that are found and have a canvas are
// switched to the interface camera; others stay as the prefab has them.
engine::GameObject* BuildScreen(engine::Camera* uiCamera) {
    const engine::Prefab* prefab = engine::Resources::LoadPrefab(InterfaceContent::GameScreen);
    if (!prefab) return nullptr;
    engine::GameObject* screen = engine::Instantiate(*prefab);
    for (const char* panel : {"HomePanel", "GamePanel"}) {
        engine::Transform* node = screen->transform().Find(panel);
        if (!node) continue;
        if (auto* canvas = node->gameObject().GetComponent<engine::Canvas>()) {
            canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
            canvas->SetWorldCamera(uiCamera);
        }
    }
    return screen;
}

// Accepts a null screen and answers null, so Build can ask for panels without checking first.
engine::GameObject* Panel(engine::GameObject* screen, const char* name) {
    engine::Transform* node = screen ? screen->transform().Find(name) : nullptr;
    return node ? &node->gameObject() : nullptr;
}
}  // namespace

void MainScene::Build() {
    CameraController* cameras = BuildCameras();
    engine::GameObject* screen = BuildScreen(cameras->uiCamera.get());

    engine::GameObject* flow = engine::GameObject::Create("GameFlow");
    auto* navigation = flow->AddComponent<SceneNavigation>();
    auto* controller = engine::GameObject::Create("GameController", &flow->transform())->AddComponent<GameController>();
    navigation->homePanel = Panel(screen, "HomePanel");
    navigation->gamePanel = Panel(screen, "GamePanel");
    // GameController::Start asks SceneNavigation to go home, so the panels and the controller are
    // linked here while the scene is being built.
    navigation->gameController = controller;
    // Without this reference GameController::EnterIdle returns at once and no idle battle starts.
    controller->idleController = controller->gameObject().AddComponent<IdleController>();
    // Drags of the board's stacks, at home and in battle, by the pointer or by the board cursor's keys.
    engine::GameObject* drags = engine::GameObject::Create("TouchOperationDirector", &flow->transform());
    // The right side of an assignment is evaluated first, so the director is added before the
    // cursor that refers to it; both sit on the same object.
    drags->AddComponent<Game::BoardCursor>()->director = drags->AddComponent<Game::TouchOperationDirector>();
    engine::GameObject::Create("TestLevel", &flow->transform())->AddComponent<TestLevel>();
    // Without a screen both references stay empty, and GameController tests each before using it.
    if (screen) {
        controller->gameUi = screen->GetComponent<GameUI>();
        controller->levelProgressBar = screen->GetComponentInChildren<LevelProgressBar>(true);
    }
}
