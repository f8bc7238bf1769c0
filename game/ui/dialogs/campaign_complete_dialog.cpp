/*
 * Builds, fills and shows the dialog that celebrates a finished campaign. RegisterTemplate
 * registers the builder under the same Name that ShowDialog asks for, and the builder stores the
 * widgets it makes in the dialog's fields. ShowDialog passes the achievements and the close action
 * along in a context; Show then writes the achievements into those widgets, plays the win sound
 * and pops in the trophy and the lines.
 */
#include "game/ui/dialogs/campaign_complete_dialog.h"

#include <string>

#include "engine/core/resources.h"
#include "game/audio/sound_helper.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/dialogs/moment_trophy.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

namespace Dialogs {

void CampaignCompleteDialog::ShowDialog(CampaignAchievements achieved, Action onClosed) {
    CampaignCompleteDialogContext context;
    context.achieved = std::move(achieved);
    context.onClosed = std::move(onClosed);
    DialogUtil::ShowDialogWithContext(Name, std::move(context));
}

// Fill runs before the pop-in, so that the lines come in with their words and the head already
// set.
void CampaignCompleteDialog::Show() {
    Dialog::Show();
    RegisteredCloseButtonEvent();
    Fill();
    SoundHelper::GameWin();
    PopIn(trophy.get(), lines, 0.25f, 2);
}

void CampaignCompleteDialog::Fill() {
    const CampaignAchievements& a = dialogContext.achieved;
    if (engine::Text* t = levelsTxt.get()) t->text = LocalizedText::Format("campaign_levels", a.levels);
    if (engine::Text* t = recruitsTxt.get()) t->text = LocalizedText::Format("campaign_recruits", a.recruits);
    // Null when there is no stack or its kind cannot be found. The line then stays empty and the
    // head hidden; a kind that is set also means that `a.strongest` can be read below.
    const Soldier* kind = a.strongest ? a.strongest->Soldier() : nullptr;
    if (engine::Text* t = strongestTxt.get())
        t->text = kind ? LocalizedText::Format("campaign_strongest", kind->Name, a.strongest->Lv) : "";
    if (engine::Image* icon = strongestIcon.get()) {
        icon->gameObject().SetActive(kind != nullptr);
        if (kind) icon->SetSprite("Atlas/SoldierHeads", kind->Name);
    }
}

namespace {
// A dark band with a line of words; `indent` leaves room on the left (for a picture).
engine::RectTransform* Line(engine::RectTransform* parent, const char* name, float y, engine::Text** text,
                            float indent = 0, int size = 50) {
    // The words are narrowed by `indent` and shifted right by half of it, so their right edge
    // stays put. With 110 they are 670 wide and centred at 55, from -280 to 390 instead of -390 to
    // 390.
    engine::Image* band = UiKit::SpriteNode(name, parent, {0.5f, 0.5f}, {0, y}, {860, 120}, "ButtonGrey", true,
                                            engine::Color(0.25f, 0.2f, 0.4f, 0.85f));
    *text = UiKit::Label(
        UiKit::Node("Words", &band->rectTransform(), {0.5f, 0.5f}, {indent / 2, 4}, {780 - indent, 100}), "", size);
    return &band->rectTransform();
}

void BuildCampaignCompleteDialog(engine::GameObject& root) {
    auto* dialog = root.AddComponent<CampaignCompleteDialog>();
    // Where a chapter's moment is: over the level end (10), below the flying coins (12).
    engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 11);
    auto* group = UiKit::Node("Moment", frame, {0.5f, 0.5f}, {0, 120}, {1000, 1500});
    dialog->trophy = BuildMomentTrophy(group, 430, 900, 380);
    engine::Image* ribbon = UiKit::SpriteNode("Ribbon", group, {0.5f, 0.5f}, {0, 140}, {900, 210}, "Ribbon", true);
    UiKit::LocalizedLabel(UiKit::Node("Title", &ribbon->rectTransform(), {0.5f, 0.5f}, {0, 14}, {800, 130}),
                          "campaign_complete", "Campaign complete!", 62, engine::TextAnchor::MiddleCenter,
                          engine::Color::white(), 5);

    // Each call of Line overwrites this one pointer, so it must be stored in its field before the
    // next call.
    engine::Text* text = nullptr;
    // The bands are 120 high and 140 apart (-60, -200, -340), which leaves gaps of 20. They join
    // `lines` from top to bottom, the list that Show hands to PopIn.
    dialog->lines.emplace_back(Line(group, "Levels", -60, &text));
    dialog->levelsTxt = text;
    dialog->lines.emplace_back(Line(group, "Recruits", -200, &text));
    dialog->recruitsTxt = text;
    // Beside the stack's head.
    engine::RectTransform* strongest = Line(group, "Strongest", -340, &text, 110, 46);
    dialog->lines.emplace_back(strongest);
    dialog->strongestTxt = text;
    // A child of the band, so it moves with it. The star is only the starting picture: Fill
    // replaces it with the soldier's head or hides it.
    dialog->strongestIcon = UiKit::SpriteNode("Head", strongest, {0, 0.5f}, {80, 4}, {96, 96}, "IconStar");
    dialog->strongestIcon->preserveAspect = true;

    AnimatedButton* next = UiKit::Button("CampaignContinueButton", group, {0.5f, 0.5f}, {0, -540}, {440, 170}, "ButtonGreen");
    UiKit::LocalizedLabel(UiKit::Node("Label", &next->rectTransform(), {0.5f, 0.5f}, {0, 8}, {380, 130}), "continue",
                          "Continue", 62, engine::TextAnchor::MiddleCenter, engine::Color::white(), 5);
    next->onClick().AddPersistentListener(dialog, &CampaignCompleteDialog::OnContinueClick);
}
}  // namespace

void CampaignCompleteDialog::RegisterTemplate() {
    // Only the builder is registered here; the widgets are made when it is run on a root object.
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, BuildCampaignCompleteDialog);
}

}  // namespace Dialogs
