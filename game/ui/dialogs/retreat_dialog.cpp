/*
 * Asks the player to confirm leaving the battle and passes a yes on to the game flow. The builder
 * lays out the question and makes both buttons from one small table, and RegisterTemplate stores
 * it as the prefab for Name. Confirming closes the dialogs and then requests the retreat, while
 * cancelling closes this dialog alone.
 */
#include "game/ui/dialogs/retreat_dialog.h"

#include <string>

#include "engine/core/resources.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

namespace Dialogs {

void RetreatDialog::ShowDialog() {
    if (CheckDialogShowing(Name)) return;
    DialogUtil::ShowDialogWithContext(Name, RetreatDialogContext{});
}

// This dialog is among those closed, so nothing of the object is used after CloseAllDialogs; the
// request that follows is a static call.
void RetreatDialog::OnConfirmClick() {
    // The pause under it goes too, giving the time scale back before the battle ends.
    CloseAllDialogs(false);
    FlowNavigation::RequestRetreat();
}

namespace {
void BuildRetreatDialog(engine::GameObject& root) {
    auto* dialog = root.AddComponent<RetreatDialog>();
    // Over the pause (44) it is asked from, as the settings are.
    engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 45);
    engine::RectTransform* panel = BuildTitledPanel(frame, {820, 700}, "retreat_title", "Retreat?");
    UiKit::LocalizedLabel(UiKit::Node("Question", panel, {0.5f, 1}, {0, -300}, {700, 220}), "retreat_question",
                          "Leave the battle? It pays nothing, and the level stays as it is.", 42,
                          engine::TextAnchor::MiddleCenter, engine::Color(0.27f, 0.17f, 0.42f, 1), 0);
    // One row for each button. The handler is a member pointer, so a single loop can wire both
    // buttons to the same dialog.
    struct Choice {
        const char* name;
        float x;
        const char* sprite;
        const char* key;
        const char* fallback;
        void (RetreatDialog::*act)();
    };
    const Choice choices[] = {
        {"RetreatConfirmButton", -185, "ButtonRed", "retreat_yes", "Retreat", &RetreatDialog::OnConfirmClick},
        {"RetreatCancelButton", 185, "ButtonGreen", "retreat_no", "Fight on", &RetreatDialog::OnCancelClick},
    };
    for (const Choice& c : choices) {
        // The centres are 370 apart and each button is 340 wide, which leaves 30 between them.
        AnimatedButton* button = UiKit::Button(c.name, panel, {0.5f, 1}, {c.x, -560}, {340, 150}, c.sprite);
        UiKit::LocalizedLabel(UiKit::Node("Label", &button->rectTransform(), {0.5f, 0.5f}, {0, 6}, {300, 120}), c.key,
                              c.fallback, 52);
        button->onClick().AddPersistentListener(dialog, c.act);
    }
}
}  // namespace

void RetreatDialog::RegisterTemplate() {
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, BuildRetreatDialog);
}

}  // namespace Dialogs
