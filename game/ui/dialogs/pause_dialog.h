#pragma once

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/dialogs/dialog.h"

class LocalizedText;

namespace Dialogs {

class PauseDialogContext : public DialogContext {
public:
    // In a battle the dialog is the pause ("Paused"); at home it is the menu ("Menu").
    bool inBattle = true;
};

// The game stands still while it shows: time scale 0 and the music lowered. Resume, Settings, in a battle
// Retreat (asked once more by RetreatDialog), and Quit game; every way of closing it (Resume, a back request, a close of all dialogs) gives back exactly the
// time scale the game had when it opened (1, or 1.5 in a sped-up battle).
class PauseDialog : public ContextDialog<PauseDialogContext> {
public:
    static constexpr const char* Name = "PauseDialog";
    static constexpr float PanelWidth = 820, PanelInBattleHeight = 1000, PanelAtHomeHeight = 800;
    static constexpr float QuitInBattleY = -850, QuitAtHomeY = -650;

    engine::Ref<::LocalizedText> title;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::GameObject> retreatButton;
    engine::Ref<engine::RectTransform> quitButton;

    // Refused while one is open and while a rewarded video plays (the video holds the time scale then).
    static void ShowDialog(bool inBattle);
    // A pause dialog is open.
    static bool IsPaused();
    // The pause keys: opens the pause, or resumes when the pause is the top dialog.
    static void Toggle(bool inBattle);

    using Dialog::Close;
    using Dialog::Show;
    void Show() override;
    void Close(Action onComplete, bool isCloseAnim) override;

    void OnResumeClick() { Close(); }
    void OnSettingsClick();
    void OnRetreatClick();
    void OnQuitClick();

    static void RegisterTemplate();

protected:
    void OnDestroy() override;

private:
    void Resume();

    bool paused_ = false;
    float timeScaleBefore_ = 1;
};

}  // namespace Dialogs
