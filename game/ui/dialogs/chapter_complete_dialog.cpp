/*
 * Shows the moment after a finished chapter: ShowDialog packs the chapter number and the follow-up
 * action into a context, and the dialog is made from the template registered here and shown with
 * it. Show fills in the texts, lets a tap on the backdrop close the dialog and starts the
 * celebration, whose end closes it as well. RegisterTemplate has to run before the first
 * ShowDialog, because the dialog is looked up by its template name.
 */
#include "game/ui/dialogs/chapter_complete_dialog.h"

#include <string>

#include "engine/core/resources.h"
#include "game/audio/sound_helper.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/dialogs/moment_trophy.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/ui_kit.h"

namespace Dialogs {

void ChapterCompleteDialog::ShowDialog(int chapter, Action onClosed) {
    ChapterCompleteDialogContext context;
    context.chapter = chapter;
    context.onClosed = std::move(onClosed);
    DialogUtil::ShowDialogWithContext(Name, std::move(context));
}

void ChapterCompleteDialog::Show() {
    Dialog::Show();
    RegisteredCloseButtonEvent();
    // Replaces the template's sample words: chapter 3 gives a title for 3 and a next line for 4.
    if (engine::Text* t = titleTxt.get()) t->text = LocalizedText::Format("chapter_complete", dialogContext.chapter);
    if (engine::Text* t = nextTxt.get()) t->text = LocalizedText::Format("chapter_begins", dialogContext.chapter + 1);
    SoundHelper::GameWin();
    Celebrate();
}

void ChapterCompleteDialog::Celebrate() {
    engine::Sequence moment = PopIn(trophy.get(), stars, 0.22f, 3);
    // Pads the entrance so that the whole sequence lasts Duration: an entrance of 1.2 s leaves 1.6
    // s of rest before the close at 2.8 s.
    moment.AppendInterval(Duration - moment.Duration());
    moment.AppendCallback([this] { Close(); });
}

namespace {
void BuildChapterCompleteDialog(engine::GameObject& root) {
    auto* dialog = root.AddComponent<ChapterCompleteDialog>();
    // Over the level end (10), below the flying coins (12) of a level end's video bonus.
    engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 11);
    auto* group = UiKit::Node("Moment", frame, {0.5f, 0.5f}, {0, 180}, {1000, 1100});
    dialog->trophy = BuildMomentTrophy(group, 170, 960, 400);
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -170, 0 and 170, the middle one 30 units lower than its neighbours.
        const float x = -170.0f + 170.0f * static_cast<float>(i);
        const float y = i == 1 ? -120.0f : -90.0f;
        dialog->stars.emplace_back(&UiKit::SpriteNode("Star" + std::to_string(i), group, {0.5f, 0.5f}, {x, y},
                                                      {150, 150}, "StarFull")
                                        ->rectTransform());
    }
    engine::Image* band = UiKit::SpriteNode("Ribbon", group, {0.5f, 0.5f}, {0, -300}, {900, 210}, "Ribbon", true);
    dialog->titleTxt = UiKit::Label(UiKit::Node("Title", &band->rectTransform(), {0.5f, 0.5f}, {0, 14}, {800, 130}),
                                    "Chapter 1 complete!", 62, engine::TextAnchor::MiddleCenter, engine::Color::white(), 5);
    dialog->nextTxt = UiKit::Label(UiKit::Node("Next", group, {0.5f, 0.5f}, {0, -470}, {860, 100}), "Chapter 2 begins",
                                   58, engine::TextAnchor::MiddleCenter, engine::Color(1, 0.9f, 0.45f, 1), 4);
}
}  // namespace

void ChapterCompleteDialog::RegisterTemplate() {
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, BuildChapterCompleteDialog);
}

}  // namespace Dialogs
