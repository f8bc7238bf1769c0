#include "game/flow/launcher_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/config/db/database.h"
#include "game/config/db/save_files.h"
#include "game/config/db/save_generation.h"
#include "game/core/reg.h"
#include "game/flow/save_archive.h"
#include "game/flow/scene_navigation.h"
#include "game/flow/startup_problem_text.h"
#include "game/ui/screen/loading.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

void LauncherController::Awake() { Core::Reg::PlatformAPI().Initialize(); }

void LauncherController::Start() { StartCoroutine(WaitForData()); }

engine::Routine LauncherController::WaitForData() {
    co_await Database::WaitForLoad();
    Init();
}

void LauncherController::Init() { SceneNavigation::EnterMain(); }

void LauncherController::Update() {
    if (showingError_ && Database::Failure() == StartupFailure::UnreadableSave)
        for (const auto& file : engine::Input::droppedFiles()) BringBack(file);
    if (showingError_ || !Database::HasFailed()) return;
    showingError_ = true;
    if (loadingIndicator) loadingIndicator->SetActive(false);
    // The words and the choices need the room below the title.
    if (engine::RectTransform* t = title.get()) t->SetAnchors({0.5f, 0.9f}, {0.5f, 0.9f});
    if (errorText)
        errorText->text = StartupProblemText(Database::Failure(), Database::LastError(), true) +
                          FallbackText(Database::Fallback(), true);
    if (errorPanel) errorPanel->SetActive(true);
    if (newGameButton) newGameButton->SetActive(Database::Failure() == StartupFailure::UnreadableSave);
    if (olderStateButton) olderStateButton->SetActive(Database::Fallback() == SaveFallback::OlderState);
}

void LauncherController::OnTryAgain() { engine::Application::RequestRestart(); }

void LauncherController::OnNewGame() {
    try {
        Db::SaveFiles::KeepAside("unreadable-save",
                                 "The game could not read them when it was started, and a new game was begun: " +
                                     Database::LastError());
    } catch (const std::exception& e) {
        if (errorText) errorText->text = std::string("The old files could not be kept aside, so no new game was "
                                                     "started: ") + e.what();
        return;
    }
    engine::Application::RequestRestart();
}

void LauncherController::OnQuit() { engine::Application::RequestQuit(); }

void LauncherController::OnOlderState() {
    try {
        Db::SaveFiles::CopyAside("unreadable-save",
                                 "The newest part of the save could not be read when the game was "
                                 "started, and the older state was taken: " +
                                     Database::LastError());
    } catch (const std::exception& e) {
        if (errorText)
            errorText->text =
                std::string("The files could not be copied aside, so nothing was changed: ") + e.what();
        return;
    }
    // Without the record of how far the save got, the next start takes the database as it is.
    Db::SaveGeneration::Forget();
    engine::Application::RequestRestart();
}

void LauncherController::BringBack(const std::filesystem::path& file) {
    const SaveArchive::Staged staged = SaveArchive::Stage(
        file, "unreadable-save",
        "The game could not read them when it was started, and the saved copy " + file.string() +
            " was brought back instead: " + Database::LastError());
    if (staged.outcome == SaveArchive::Staged::Outcome::Waiting) {
        engine::Application::RequestRestart();
        return;
    }
    if (errorText)
        errorText->text = "The file " + file.string() + " cannot be brought back: " + staged.problem +
                          ".\n\nDrop another saved copy, try again, or start a new game.";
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

    // Below the title, read from the top: a reason may run to a dozen lines; the choices under it.
    auto* error = UiKit::Node("Error", root, {0.5f, 0.5f}, {0, -140}, {960, 1400});
    engine::Text* errorLabel =
        UiKit::Label(UiKit::Node("Reason", error, {0.5f, 1}, {0, -430}, {960, 860}), "", 36, engine::TextAnchor::UpperCenter);
    auto* controller = engine::GameObject::Create("Launcher")->AddComponent<LauncherController>();
    struct Choice {
        const char* name;
        const char* text;
        const char* sprite;
        float y;
        void (LauncherController::*act)();
        engine::Ref<engine::GameObject> LauncherController::*button;
    };
    const Choice choices[] = {
        {"TryAgainButton", "Try again", "ButtonGreen", -940, &LauncherController::OnTryAgain,
         &LauncherController::tryAgainButton},
        {"NewGameButton", "Start a new game", "ButtonYellow", -1090, &LauncherController::OnNewGame,
         &LauncherController::newGameButton},
        {"QuitButton", "Quit", "ButtonBlue", -1240, &LauncherController::OnQuit,
         &LauncherController::quitButton},
        {"OlderStateButton", "Take older save", "ButtonYellow", -1390, &LauncherController::OnOlderState,
         &LauncherController::olderStateButton},
    };
    for (const Choice& c : choices) {
        AnimatedButton* button = UiKit::Button(c.name, error, {0.5f, 1}, {0, c.y}, {620, 130}, c.sprite);
        UiKit::Label(UiKit::Node("Label", &button->rectTransform(), {0.5f, 0.5f}, {0, 6}, {580, 110}), c.text, 52);
        button->onClick().AddPersistentListener(controller, c.act);
        controller->*c.button = &button->gameObject();
    }
    error->gameObject().SetActive(false);

    controller->loadingIndicator = &dots->gameObject();
    controller->title = title;
    controller->errorPanel = &error->gameObject();
    controller->errorText = errorLabel;
}
