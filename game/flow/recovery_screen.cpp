/*
 * Runs the launcher's stages for an unreadable save by showing one of three panels at a time and
 * moving the keyboard focus along with it. The two ways that replace the save first have its files
 * kept aside and then ask for a restart; the actual change happens in the next start. When a step
 * fails, no restart is requested and the reason appears on the stage the player is looking at.
 */
#include "game/flow/recovery_screen.h"

#include <string>

#include "engine/core/application.h"
#include "game/config/db/database.h"
#include "game/config/db/save_files.h"
#include "game/flow/save_archive.h"
#include "game/ui/keyed_screen.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"
#include "game/ui/widgets/save_copy_list.h"

void RecoveryScreen::OnNewGame() {
    // Written anew at each visit, because OnStartOver may have replaced the question with an
    // error.
    if (engine::Text* t = questionText.get())
        t->text = "Your unreadable save stays in " + engine::Application::persistentDataPath().string() +
                  ", in a folder of its own; start over?";
    ShowStage(Stage::Confirm);
}

// The files are kept aside before the restart is requested, since the next start must not find the
// unreadable save again. If that throws, the question's text becomes the reason and the stage
// stays open, so the player can try again or go back.
void RecoveryScreen::OnStartOver() {
    try {
        Db::SaveFiles::KeepAside("unreadable-save", Why("a new game was begun"));
    } catch (const std::exception& e) {
        if (engine::Text* t = questionText.get())
            t->text = std::string("The old files could not be kept aside, so no new game was started: ") + e.what();
        return;
    }
    engine::Application::RequestRestart();
}

void RecoveryScreen::OnBringBackCopy() {
    ShowStage(Stage::Copies);
    // Searched again at each visit, so copies added to the folder since the last one show up; a
    // problem left from an earlier choice is cleared as well.
    if (SaveCopyList* list = copyList.get()) list->Refresh();
    if (engine::Text* t = copyProblemText.get()) t->text.clear();
}

// Stage does the checking and the keeping aside, and the restart follows only when the copy is
// waiting for it.
void RecoveryScreen::BringBack(const std::filesystem::path& file) {
    const SaveArchive::Staged staged =
        SaveArchive::Stage(file, "unreadable-save", Why("the saved copy " + file.string() + " was brought back instead"));
    if (staged.outcome == SaveArchive::Staged::Outcome::Waiting) {
        engine::Application::RequestRestart();
        return;
    }
    if (engine::Text* t = copyProblemText.get())
        t->text = file.filename().string() + " cannot be brought back: " + staged.problem + ".";
    // The problem text lies under the copies panel, so that panel must be showing for the reason
    // to be seen, whatever stage was open before.
    ShowStage(Stage::Copies);
}

// Joins the occasion and the database's last error into one sentence, for example "The game could
// not read them when it was started, and a new game was begun: " followed by the error. `what`
// must therefore read on after "and".
std::string RecoveryScreen::Why(const std::string& what) {
    return "The game could not read them when it was started, and " + what + ": " + Database::LastError();
}

void RecoveryScreen::ShowStage(Stage stage) {
    if (mainStage) mainStage->SetActive(stage == Stage::Main);
    if (confirmStage) confirmStage->SetActive(stage == Stage::Confirm);
    if (copiesStage) copiesStage->SetActive(stage == Stage::Copies);
    // Keys start on each stage's safest choice: the question's Back, never Start over at a second press.
    if (auto* keys = GetComponent<KeyedScreen>())
        keys->defaultFocus = stage == Stage::Confirm  ? "KeepSaveButton"
                             : stage == Stage::Copies ? "CopyButton0"
                                                      : "TryAgainButton";
}

namespace {
// Places a button by its distance from the parent's top edge, so a more negative y lies lower. At
// a height of 130, the buttons at -840 and -980 have a gap of 10 between them.
AnimatedButton* Choice(engine::RectTransform* parent, const char* name, const char* text, const char* sprite, float y) {
    AnimatedButton* button = UiKit::Button(name, parent, {0.5f, 1}, {0, y}, {620, 130}, sprite);
    UiKit::Label(UiKit::Node("Label", &button->rectTransform(), {0.5f, 0.5f}, {0, 6}, {580, 110}), text, 52);
    return button;
}
}  // namespace

// Leaves the screen in its first stage without calling ShowStage: the two other panels are
// switched off once filled, and the focus name is set by hand to the one ShowStage uses for
// Stage::Main.
RecoveryScreen* RecoveryScreen::Build(engine::RectTransform* panel, engine::RectTransform* main) {
    auto* screen = panel->gameObject().AddComponent<RecoveryScreen>();
    screen->mainStage = &main->gameObject();
    // A player without a mouse chooses here too.
    panel->gameObject().AddComponent<KeyedScreen>()->defaultFocus = "TryAgainButton";

    auto* confirm = UiKit::Fill("ConfirmNewGame", panel);
    screen->confirmStage = &confirm->gameObject();
    screen->questionText = UiKit::Label(UiKit::Node("Question", confirm, {0.5f, 1}, {0, -400}, {900, 560}), "", 44);
    Choice(confirm, "StartOverButton", "Start over", "ButtonRed", -840)
        ->onClick()
        .AddPersistentListener(screen, &RecoveryScreen::OnStartOver);
    Choice(confirm, "KeepSaveButton", "Back", "ButtonGrey", -980)->onClick().AddPersistentListener(screen, &RecoveryScreen::OnBack);
    confirm->gameObject().SetActive(false);

    auto* copies = UiKit::Fill("Copies", panel);
    screen->copiesStage = &copies->gameObject();
    auto* list = UiKit::Fill("List", copies);
    screen->copyList = SaveCopyList::Build(list, -80);
    // The callback holds a plain pointer to the screen, which sits on the panel above the list;
    // the list must not be moved somewhere it could outlive that panel.
    screen->copyList->onChoose = [screen](const std::filesystem::path& file) { screen->BringBack(file); };
    // Light words: the launcher's background is dark, the list's own words are for a cream panel.
    if (engine::Text* hint = screen->copyList->hint.get()) hint->color = engine::Color::white();
    if (engine::Transform* drop = list->transform().Find("DropHint"))
        if (auto* words = drop->gameObject().GetComponentInChildren<engine::Text>()) words->color = engine::Color(0.85f, 0.8f, 0.95f, 1);
    screen->copyProblemText = UiKit::Label(UiKit::Node("CopyProblem", copies, {0.5f, 1}, {0, -1000}, {900, 150}), "", 36,
                                           engine::TextAnchor::MiddleCenter, engine::Color(1, 0.6f, 0.55f, 1));
    Choice(copies, "CopiesBackButton", "Back", "ButtonGrey", -1200)
        ->onClick()
        .AddPersistentListener(screen, &RecoveryScreen::OnBack);
    copies->gameObject().SetActive(false);
    return screen;
}
