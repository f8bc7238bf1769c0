#include "game/flow/launcher_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/config/db/database.h"
#include "game/core/reg.h"
#include "game/flow/scene_navigation.h"
#include "game/ui/screen/loading.h"
#include "game/ui/ui_kit.h"

void LauncherController::Awake() { Core::Reg::PlatformAPI().Initialize(); }

void LauncherController::Start() { StartCoroutine(WaitForData()); }

engine::Routine LauncherController::WaitForData() {
    co_await Database::WaitForLoad();
    Init();
}

void LauncherController::Init() { SceneNavigation::EnterMain(); }

void LauncherController::Update() {
    if (showingError_ || !Database::HasFailed()) return;
    showingError_ = true;
    if (loadingIndicator) loadingIndicator->SetActive(false);
    // What the player can do differs by kind: damaged game files need the game put back, anything else may
    // pass with another try.
    const char* advice = Database::Failure() == StartupFailure::Content
                             ? "The game's files are damaged or were changed. Your progress is untouched: "
                               "install the game again (or put its resources folder back) and start it again."
                             : "Your progress is untouched. Close the game and try again.";
    if (errorText) errorText->text = Database::LastError() + "\n\n" + advice;
    if (errorPanel) errorPanel->SetActive(true);
}

void LauncherController::BuildScene() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.16f, 0.12f, 0.27f, 1};
    camera->cullingMask = 0;

    auto* root = engine::RectTransform::Create("LoadingScreen");
    root->gameObject().SetLayer(5);
    root->gameObject().AddComponent<engine::Canvas>();
    root->gameObject().AddComponent<engine::CanvasScaler>();
    UiKit::Plain(UiKit::Fill("Background", root), {0.16f, 0.12f, 0.27f, 1});
    auto* title = UiKit::Node("Title", root, {0.5f, 0.62f}, {0, 0}, {1000, 200});
    UiKit::Label(title, "Mergefront", 120);

    auto* dots = UiKit::Node("Loading", root, {0.5f, 0.42f}, {0, 0}, {260, 40});
    for (int i = 0; i < 5; ++i)
        UiKit::SpriteNode("Dot" + std::to_string(i), dots, {0.5f, 0.5f}, {-104.0f + 52.0f * static_cast<float>(i), 0},
                          {32, 32}, "Dot");
    auto* loading = dots->gameObject().AddComponent<Loading>();
    loading->dotListObj = &dots->transform();

    // Below the title, read from the top: a reason may run to a dozen lines.
    auto* error = UiKit::Node("Error", root, {0.5f, 0.29f}, {0, 0}, {960, 1000});
    engine::Text* errorLabel = UiKit::Label(error, "", 36, engine::TextAnchor::UpperCenter);
    error->gameObject().SetActive(false);

    auto* controller = engine::GameObject::Create("Launcher")->AddComponent<LauncherController>();
    controller->loadingIndicator = &dots->gameObject();
    controller->errorPanel = &error->gameObject();
    controller->errorText = errorLabel;
}
