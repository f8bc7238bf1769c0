/*
 * Stops the game behind a menu and starts it again when the menu goes. ShowDialog carries the
 * battle flag in the context, and Show reads it to choose the title, the buttons and the panel's
 * height. Show also saves the time scale before setting it to 0; Close and OnDestroy both lead to
 * Resume, which undoes this once. The builder at the end makes the prefab and stores in the dialog
 * the references that Show adjusts.
 */
#include "game/ui/dialogs/pause_dialog.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "game/audio/audio_controller.h"
#include "game/platform/ads/android_ad_bridge.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/dialogs/retreat_dialog.h"
#include "game/ui/dialogs/settings_dialog.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

namespace Dialogs {

void PauseDialog::ShowDialog(bool inBattle) {
    if (CheckDialogShowing(Name) || AndroidAdBridge::IsVideoPlaying()) return;
    PauseDialogContext context;
    context.inBattle = inBattle;
    DialogUtil::ShowDialogWithContext(Name, std::move(context));
}

bool PauseDialog::IsPaused() { return CheckDialogShowing(Name); }

void PauseDialog::Toggle(bool inBattle) {
    // The cast gives null both when nothing shows and when another dialog, such as the settings,
    // is on top. The check below tells the two apart, so the key never opens a pause over another
    // dialog.
    if (auto* pause = dynamic_cast<PauseDialog*>(TopDialog())) {
        pause->Close();
        return;
    }
    if (!HasDialogShowing()) ShowDialog(inBattle);
}

void PauseDialog::Show() {
    // The scale must be read before it is zeroed, or Resume would put back 0 and the game would
    // stay frozen. In a sped-up battle 1.5 is kept here, 0 holds while the dialog is open, and 1.5
    // returns.
    timeScaleBefore_ = engine::Time::timeScale();
    paused_ = true;
    engine::Time::SetTimeScale(0);
    if (AudioController* audio = AudioController::InstanceIfAlive()) audio->LowerBackgroundMusic(true);
    Dialog::Show();
    if (::LocalizedText* t = title.get()) t->SetKey(dialogContext.inBattle ? "pause_title" : "menu_title");
    // There is no battle to leave at home: the menu closes up over Retreat's place.
    const bool inBattle = dialogContext.inBattle;
    if (retreatButton) retreatButton->SetActive(inBattle);
    // At home Quit moves up 200 units to Retreat's place at -650, and the panel loses the same
    // 200. The distance from Quit to the panel's lower edge stays 150 either way: 1000 - 850 and
    // 800 - 650.
    if (engine::RectTransform* quit = quitButton.get()) quit->SetAnchoredPosition({0, inBattle ? QuitInBattleY : QuitAtHomeY});
    if (engine::RectTransform* p = panel.get()) p->SetSizeDelta({PanelWidth, inBattle ? PanelInBattleHeight : PanelAtHomeHeight});
}

void PauseDialog::Close(Action onComplete, bool isCloseAnim) {
    // Resuming comes first, so the game's time already runs when the base class closes the dialog
    // and when onComplete is called.
    Resume();
    Dialog::Close(std::move(onComplete), isCloseAnim);
}

void PauseDialog::OnDestroy() {
    // Covers a dialog destroyed without Close; after a Close this call finds paused_ false and
    // changes nothing.
    Resume();
    Dialog::OnDestroy();
}

void PauseDialog::Resume() {
    // Close and OnDestroy may both come here for one pause. The flag lets only the first through,
    // so the second cannot touch the time scale or the music.
    if (!paused_) return;
    paused_ = false;
    // Only the pause's own standstill is undone; a time scale someone set since is theirs.
    if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(timeScaleBefore_);
    if (AudioController* audio = AudioController::InstanceIfAlive()) audio->LowerBackgroundMusic(false);
}

void PauseDialog::OnSettingsClick() { SettingsDialog::ShowDialog(); }

// The pause stays open underneath, so the game still stands while the question is asked.
void PauseDialog::OnRetreatClick() { RetreatDialog::ShowDialog(); }

void PauseDialog::OnQuitClick() { engine::Application::RequestQuit(); }

namespace {
// Anchored to the panel's top middle, so a more negative y is further down. The callers step by
// 200 with buttons 170 high, which leaves 30 between neighbours.
AnimatedButton* MenuButton(engine::RectTransform* panel, const std::string& name, float y, const std::string& sprite,
                           const std::string& icon, const std::string& key, const std::string& fallback) {
    AnimatedButton* button = UiKit::Button(name, panel, {0.5f, 1}, {0, y}, {560, 170}, sprite);
    UiKit::SpriteNode("Icon", &button->rectTransform(), {0, 0.5f}, {90, 8}, {96, 96}, icon);
    UiKit::LocalizedLabel(UiKit::Node("Label", &button->rectTransform(), {0.5f, 0.5f}, {40, 8}, {400, 120}), key,
                          fallback, 62);
    return button;
}

void BuildPauseDialog(engine::GameObject& root) {
    auto* dialog = root.AddComponent<PauseDialog>();
    // Above the level's dialogs, the tips and a guide's lifted target (42), so that the pause covers a guide
    // that shows; below the loading dialog.
    engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 44);
    engine::Text* title = nullptr;
    // Title and height are the battle's to begin with; Show sets both again for the place the
    // dialog is opened from.
    engine::RectTransform* panel = BuildTitledPanel(frame, {PauseDialog::PanelWidth, PauseDialog::PanelInBattleHeight},
                                                    "pause_title", "Paused", &title);
    dialog->title = title->gameObject().GetComponent<::LocalizedText>();
    dialog->panel = panel;
    MenuButton(panel, "ResumeButton", -250, "ButtonGreen", "IconPlay", "resume", "Resume")
        ->onClick()
        .AddPersistentListener(dialog, &PauseDialog::OnResumeClick);
    MenuButton(panel, "PauseSettingsButton", -450, "ButtonBlue", "IconSettings", "settings", "Settings")
        ->onClick()
        .AddPersistentListener(dialog, &PauseDialog::OnSettingsClick);
    AnimatedButton* retreat = MenuButton(panel, "RetreatButton", -650, "ButtonYellow", "IconHome", "retreat", "Retreat");
    retreat->onClick().AddPersistentListener(dialog, &PauseDialog::OnRetreatClick);
    dialog->retreatButton = &retreat->gameObject();
    AnimatedButton* quit = MenuButton(panel, "QuitButton", PauseDialog::QuitInBattleY, "ButtonRed", "IconClose",
                                      "quit_game", "Quit game");
    quit->onClick().AddPersistentListener(dialog, &PauseDialog::OnQuitClick);
    dialog->quitButton = &quit->rectTransform();
}
}  // namespace

void PauseDialog::RegisterTemplate() {
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, BuildPauseDialog);
}

}  // namespace Dialogs
