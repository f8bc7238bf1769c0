/*
 * Shows a short message that closes on a timer. ShowDialog packs the text and lifetime into a
 * context, and Show reads them back from dialogContext to start the timer and fill the label. The
 * template turns off touches for everything it builds.
 */
#include "game/ui/dialogs/tips_dialog.h"

#include "engine/core/resources.h"
#include "engine/ui/canvas_group.h"
#include "game/foundation/timer.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/ui_kit.h"

namespace Dialogs {

void TipsDialog::ShowDialog(const std::string& tips, float lifetime) {
    // When the showing tip has the same text, the call ends here and that tip's timer runs on
    // unchanged: asked again after 1.5 of 2 seconds, it still closes at 2.
    if (auto* open = dynamic_cast<TipsDialog*>(GetShowingDialog(Name)); open && open->dialogContext.tipsContext == tips)
        return;
    DialogUtil::ShowDialogWithContext(Name, TipsDialogContext(tips, lifetime));
}

void TipsDialog::UnknownError() { ShowDialog(LocalizedText::Text("tip_unknown_error")); }

void TipsDialog::Show() {
    Dialog::Show();
    // Cleared after Dialog::Show, so the tip ends up not counted as showing whatever the base call
    // did with the flag.
    isShowing = false;
    Timer::Schedule(dialogContext.lifetime, [this] { Close(); }, this);
    if (engine::Text* t = tipsTxt.get()) t->text = dialogContext.tipsContext;
    if (dialogContext.tipsContext.empty()) UnknownError();
}

void TipsDialog::RegisterTemplate() {
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, [](engine::GameObject& root) {
        auto* dialog = root.AddComponent<TipsDialog>();
        engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 40);
        // The game goes on under a tip: nothing of it takes a touch.
        dialog->background->raycastTarget = false;
        auto* group = root.AddComponent<engine::CanvasGroup>();
        // Set on the root's group, this covers the plate, icon and text as well, so none needs its
        // own setting.
        group->blocksRaycasts = false;
        engine::Image* plate = UiKit::SpriteNode("Plate", frame, {0.5f, 0.62f}, {0, 0}, {860, 150}, "PanelDark", true);
        UiKit::SpriteNode("Icon", &plate->rectTransform(), {0, 0.5f}, {78, 2}, {92, 92}, "IconStar");
        auto* textArea = UiKit::Node("Line", &plate->rectTransform(), {0.5f, 0.5f}, {50, 0}, {680, 130});
        dialog->tipsTxt = UiKit::Label(textArea, "", 50, engine::TextAnchor::MiddleCenter);
    });
}

}  // namespace Dialogs
