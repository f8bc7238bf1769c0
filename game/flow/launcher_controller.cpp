/*
 * Builds the loading screen and holds the player there until the database has loaded, then enters
 * the main scene. WaitForData covers the good case as a coroutine, while Update polls for a
 * failure and, once, swaps the loading dots for the error panel with the choices that fit it.
 * BuildScene creates the objects and fills the controller's references, which Update reads later.
 * Try again and the older save end in a restart request; a new game and saved copies are left to
 * the RecoveryScreen.
 */
#include "game/flow/launcher_controller.h"

#include <functional>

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
#include "game/flow/recovery_screen.h"
#include "game/flow/scene_navigation.h"
#include "game/flow/startup_problem_text.h"
#include "game/ui/screen/loading.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

void LauncherController::Awake() { Core::Reg::PlatformAPI().Initialize(); }

void LauncherController::Start() { StartCoroutine(WaitForData()); }

// Suspends without blocking the frames, so the dots and Update go on while the database loads.
engine::Routine LauncherController::WaitForData() {
    co_await Database::WaitForLoad();
    Init();
}

namespace {
// The recovery screen's buttons: the first one's place under the words, and the room each takes.
constexpr float kFirstChoiceY = -840;
// Centres lie at -840, -980, -1120 and so on; as a button is 130 high, 10 units remain between
// neighbours.
constexpr float kChoiceStep = 140;
}  // namespace

void LauncherController::Init() { SceneNavigation::EnterMain(); }

// Has two phases, told apart by showingError_. The first frame that sees a failure fills and lays
// out the panel; later frames only pass dropped files and the back key to the recovery screen.
void LauncherController::Update() {
    const bool unreadable = Database::Failure() == StartupFailure::UnreadableSave;
    // Must stand before the early return below, which is taken on every frame once the error
    // shows. Files dropped for another kind of failure are ignored.
    if (showingError_ && unreadable && recovery) {
        for (const auto& file : engine::Input::droppedFiles()) recovery->BringBack(file);
        // The back key goes back from the question or the copies to the reason.
        if (engine::Input::backPressed()) recovery->OnBack();
    }
    if (showingError_ || !Database::HasFailed()) return;
    // Set before the panel is filled, so the layout below is done once and does not undo later
    // changes by the recovery screen.
    showingError_ = true;
    if (loadingIndicator) loadingIndicator->SetActive(false);
    // The words and the choices need the room below the title.
    if (engine::RectTransform* t = title.get()) t->SetAnchors({0.5f, 0.9f}, {0.5f, 0.9f});
    if (errorText)
        errorText->text = StartupProblemText(Database::Failure(), Database::PlayerReason(), true) +
                          FallbackText(Database::Fallback(), true);
    if (errorPanel) errorPanel->SetActive(true);
    // Both act on a save that cannot be read, so other failures hide them. The references may be
    // empty, hence the test.
    for (auto* choice : {&newGameButton, &bringBackCopyButton})
        if (*choice) (*choice)->SetActive(unreadable);
    if (olderStateButton) olderStateButton->SetActive(Database::Fallback() == SaveFallback::OlderState);
    // The choices shown stand one under another, the gentlest first: a hidden one leaves no gap.
    float y = kFirstChoiceY;
    // This order, not the one in BuildScene, decides the places. With only try again, older state
    // and quit shown, they get -840, -980 and -1120; the hidden two are skipped before y is
    // lowered.
    for (auto* choice : {&tryAgainButton, &olderStateButton, &newGameButton, &bringBackCopyButton, &quitButton}) {
        if (!*choice || !(*choice)->activeSelf()) continue;
        if (auto* t = (*choice)->GetComponent<engine::RectTransform>()) t->SetAnchoredPosition({0, y});
        y -= kChoiceStep;
    }
}

void LauncherController::OnTryAgain() { engine::Application::RequestRestart(); }

void LauncherController::OnQuit() { engine::Application::RequestQuit(); }

// The order matters: the files are copied aside first, and only then is the record of the save's
// progress forgotten and a restart requested. If the copying throws, the player reads why and can
// still choose something else.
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

void LauncherController::BuildScene() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.16f, 0.12f, 0.27f, 1};
    // An empty mask lets this camera draw no objects, only its background colour; the picture
    // comes from the canvas.
    camera->cullingMask = 0;

    auto* root = engine::RectTransform::Create("LoadingScreen");
    root->gameObject().SetLayer(5);
    root->gameObject().AddComponent<engine::Canvas>();
    root->gameObject().AddComponent<engine::CanvasScaler>();
    UiKit::Plain(UiKit::Fill("Background", root), {0.16f, 0.12f, 0.27f, 1});
    auto* title = UiKit::Node("Title", root, {0.5f, 0.62f}, {0, 0}, {1000, 200});
    UiKit::Label(title, "Mergefront", 120);

    auto* dots = UiKit::Node("Loading", root, {0.5f, 0.42f}, {0, 0}, {260, 40});
    // Five dots, 52 apart and centred: x is -104, -52, 0, 52 and 104.
    for (int i = 0; i < 5; ++i)
        UiKit::SpriteNode("Dot" + std::to_string(i), dots, {0.5f, 0.5f}, {-104.0f + 52.0f * static_cast<float>(i), 0},
                          {32, 32}, "Dot");
    auto* loading = dots->gameObject().AddComponent<Loading>();
    loading->dotListObj = &dots->transform();

    // Below the title, read from the top: a reason may run to a dozen lines; the choices under it.
    auto* error = UiKit::Node("Error", root, {0.5f, 0.5f}, {0, -140}, {960, 1400});
    auto* main = UiKit::Fill("Main", error);
    engine::Text* errorLabel =
        UiKit::Label(UiKit::Node("Reason", main, {0.5f, 1}, {0, -380}, {960, 760}), "", 36, engine::TextAnchor::UpperCenter);
    auto* controller = engine::GameObject::Create("Launcher")->AddComponent<LauncherController>();
    // Built before the table of choices, because two of its actions capture this pointer.
    RecoveryScreen* recovery = RecoveryScreen::Build(error, main);
    struct Choice {
        const char* name;
        const char* text;
        const char* sprite;
        std::function<void()> act;
        // Names the controller field that receives the finished button, so the loop below can fill
        // a different reference for each row. A new choice also needs a place in Update's list to
        // be stacked with the others.
        engine::Ref<engine::GameObject> LauncherController::*button;
    };
    const Choice choices[] = {
        {"TryAgainButton", "Try again", "ButtonGreen", [controller] { controller->OnTryAgain(); },
         &LauncherController::tryAgainButton},
        {"NewGameButton", "Start a new game", "ButtonYellow", [recovery] { recovery->OnNewGame(); },
         &LauncherController::newGameButton},
        {"BringBackCopyButton", "Bring back a copy", "ButtonBlue", [recovery] { recovery->OnBringBackCopy(); },
         &LauncherController::bringBackCopyButton},
        {"QuitButton", "Quit", "ButtonGrey", [controller] { controller->OnQuit(); },
         &LauncherController::quitButton},
        {"OlderStateButton", "Take older save", "ButtonYellow", [controller] { controller->OnOlderState(); },
         &LauncherController::olderStateButton},
    };
    // First places only: all five are stacked here as if shown, and Update sets them again when it
    // knows which ones are.
    float y = kFirstChoiceY;
    for (const Choice& c : choices) {
        AnimatedButton* button = UiKit::Button(c.name, main, {0.5f, 1}, {0, y}, {620, 130}, c.sprite);
        UiKit::Label(UiKit::Node("Label", &button->rectTransform(), {0.5f, 0.5f}, {0, 6}, {580, 110}), c.text, 52);
        button->onClick().AddListener(c.act);
        controller->*c.button = &button->gameObject();
        y -= kChoiceStep;
    }
    // Hidden only after its children are made; Update shows it when the start has failed.
    error->gameObject().SetActive(false);

    controller->loadingIndicator = &dots->gameObject();
    controller->title = title;
    controller->errorPanel = &error->gameObject();
    controller->errorText = errorLabel;
    controller->recovery = recovery;
}
