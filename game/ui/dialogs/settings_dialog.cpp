/*
 * Shows the stored options as rows of controls and lets the player export or import a save. The
 * builder gives each toggle a PlayerOptions function to call on a change, and Show fills the
 * controls from GameOptions. While the dialog is open, Update keeps the full-screen toggle in step
 * and passes dropped files to the import dialog. Export results and the status given to ShowDialog
 * share one line of text at the bottom.
 */
#include "game/ui/dialogs/settings_dialog.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "game/core/services.h"
#include "game/state/prefs/game_options.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/dialogs/import_save_dialog.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/player_options.h"
#include "game/ui/save_copies.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"
#include "game/ui/widgets/option_toggle.h"

namespace Dialogs {

void SettingsDialog::ShowDialog(const std::string& saveStatus) {
    if (CheckDialogShowing(Name)) return;
    auto* dialog = dynamic_cast<SettingsDialog*>(DialogUtil::ShowDialog(Name));
    // Written only after the dialog has been shown. An empty status leaves the line's hint in
    // place, and a failed cast means there is no dialog to write to.
    if (dialog && dialog->saveStatusTxt && !saveStatus.empty()) dialog->saveStatusTxt->text = saveStatus;
}

void SettingsDialog::Show() {
    Dialog::Show();
    GameOptions* options = GameOptions::Instance();
    // The template knows nothing of the player's choices, so each toggle takes its state from
    // GameOptions here, each time the dialog shows. A reference that is no longer set is skipped.
    if (OptionToggle* t = musicToggle.get()) t->SetIsOn(options->IsMusicOn());
    if (OptionToggle* t = soundToggle.get()) t->SetIsOn(options->IsSoundEffectsOn());
    if (OptionToggle* t = fullScreenToggle.get()) t->SetIsOn(options->IsFullScreen());
    if (OptionToggle* t = stackLevelsToggle.get()) t->SetIsOn(options->IsShowStackLevels());
    if (OptionToggle* t = reducedMotionToggle.get()) t->SetIsOn(options->IsReducedMotion());
    if (OptionToggle* t = colourAidToggle.get()) t->SetIsOn(options->IsColourAid());
    if (OptionToggle* t = frameCapToggle.get()) t->SetIsOn(options->IsFrameCap());
    ShowTextSize();
}

void SettingsDialog::ShowTextSize() {
    // The percentage is a whole number, so 125 becomes "125%".
    if (engine::Text* t = textSizeTxt.get()) t->text = std::to_string(GameOptions::Instance()->TextSizePercent()) + "%";
}

void SettingsDialog::OnTextSizeClick() {
    // The size changes first and the caption is then read back from GameOptions; the other way
    // round it would show the previous size.
    PlayerOptions::NextTextSize();
    ShowTextSize();
}

void SettingsDialog::Update() {
    // F11 may change the window while the settings show.
    if (OptionToggle* t = fullScreenToggle.get(); t && t->isOn() != GameOptions::Instance()->IsFullScreen())
        t->SetIsOn(GameOptions::Instance()->IsFullScreen());
    // Only the top dialog takes a drop, so once the import dialog covers the settings a further
    // drop is not handled here. When several files are dropped together, the last in the list is
    // used.
    const auto& dropped = engine::Input::droppedFiles();
    if (!dropped.empty() && TopDialog() == this) ImportSaveDialog::ShowDialog(dropped.back());
}

// Without a SaveCopies service nothing happens and the line keeps its text. Otherwise the export
// runs even if the status text is gone; only the message is then left out. An empty result means
// failure, and the message carries the reason from `error`.
void SettingsDialog::OnExportClick() {
    engine::Text* status = saveStatusTxt.get();
    SaveCopies* copies = Core::Services::Get<SaveCopies>();
    if (!copies) return;
    std::string error;
    const auto file = copies->Export(error);
    if (status)
        status->text = file ? LocalizedText::Format("export_done", file->string())
                            : LocalizedText::Format("export_failed", error);
}

void SettingsDialog::OnImportClick() { ImportSaveDialog::ShowDialog(); }

namespace {
const engine::Color kInkText(0.27f, 0.17f, 0.42f, 1);

// Measured from the panel's top: row 0 is at -190, row 7 at -190 - 7 * 112 = -974. Rows are 104
// high, so 8 units separate them.
constexpr float kRowTop = -190, kRowStep = 112;

float RowY(int row) { return kRowTop - kRowStep * static_cast<float>(row); }

// A row of the options: an icon (or a caption in its place), the option's name, and its control at the
// right.
engine::RectTransform* Row(engine::RectTransform* panel, const std::string& name, int row, const std::string& icon,
                           const std::string& key, const std::string& fallback) {
    // The suffix keeps the row's name apart from its control's: "MusicToggleRow" holds the button
    // "MusicToggle", the name DefaultFocus gives.
    auto* node = UiKit::Node(name + "Row", panel, {0.5f, 1}, {0, RowY(row)}, {760, 104});
    if (!icon.empty()) UiKit::SpriteNode("Icon", node, {0, 0.5f}, {50, 0}, {84, 84}, icon);
    UiKit::LocalizedLabel(UiKit::Node("Label", node, {0, 0.5f}, {345, 0}, {470, 100}), key, fallback, 44,
                          engine::TextAnchor::MiddleLeft, kInkText, 0);
    return node;
}

// The toggle sits on the button's own object and uses the button's image as its track. A click
// goes to the toggle's OnClick, and `apply` is kept as its onChanged. `apply` is a plain function
// pointer, so a lambda that captures something cannot be passed.
OptionToggle* OptionRow(engine::RectTransform* panel, const std::string& name, int row, const std::string& icon,
                        const std::string& key, const std::string& fallback, void (*apply)(bool)) {
    engine::RectTransform* node = Row(panel, name, row, icon, key, fallback);
    AnimatedButton* button = UiKit::Button(name, node, {1, 0.5f}, {-90, 0}, {170, 92}, "ButtonGrey");
    auto* toggle = button->gameObject().AddComponent<OptionToggle>();
    toggle->track = button->btnImg();
    // The knob starts on the left, at minus KnobTravel; Show then sets the toggle to the stored
    // state.
    toggle->knob = &UiKit::SpriteNode("Knob", &button->rectTransform(), {0.5f, 0.5f}, {-OptionToggle::KnobTravel, 4},
                                      {72, 72}, "Dot")
                        ->rectTransform();
    button->onClick().AddPersistentListener(toggle, &OptionToggle::OnClick);
    toggle->onChanged = apply;
    return toggle;
}

// Both save buttons share y = RowY(8) - 120 = -1206. At x of -200 and 200 with a width of 360,
// they stand 40 apart.
AnimatedButton* SaveButton(engine::RectTransform* panel, const std::string& name, float x, const std::string& sprite,
                           const std::string& key, const std::string& fallback) {
    AnimatedButton* button = UiKit::Button(name, panel, {0.5f, 1}, {x, RowY(8) - 120}, {360, 140}, sprite);
    UiKit::LocalizedLabel(UiKit::Node("Label", &button->rectTransform(), {0.5f, 0.5f}, {0, 8}, {320, 110}), key,
                          fallback, 56);
    return button;
}

void BuildSettingsDialog(engine::GameObject& root) {
    auto* dialog = root.AddComponent<SettingsDialog>();
    // Over the pause (44) it is opened from.
    engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 45);
    engine::RectTransform* panel = BuildTitledPanel(frame, {900, 1560}, "settings_title", "Settings");
    BuildCloseButton(panel, "SettingsClose", *dialog);

    dialog->musicToggle =
        OptionRow(panel, "MusicToggle", 0, "IconMusic", "option_music", "Music", PlayerOptions::SetMusic);
    dialog->soundToggle = OptionRow(panel, "SoundToggle", 1, "IconSound", "option_sound", "Sound effects",
                                    PlayerOptions::SetSoundEffects);
    dialog->fullScreenToggle = OptionRow(panel, "FullScreenToggle", 2, "IconExpand", "option_full_screen",
                                         "Full screen", PlayerOptions::SetFullScreen);
    dialog->stackLevelsToggle = OptionRow(panel, "StackLevelsToggle", 3, "IconStar", "option_stack_levels",
                                          "Show stack levels", PlayerOptions::SetShowStackLevels);
    // Built by hand because its control steps through sizes instead of switching on and off. The
    // empty icon name makes Row leave the icon out, and the "Aa" caption takes the same spot.
    engine::RectTransform* textRow = Row(panel, "TextSize", 4, "", "option_text_size", "Text size");
    UiKit::Label(UiKit::Node("Icon", textRow, {0, 0.5f}, {50, 0}, {92, 92}), "Aa", 52,
                 engine::TextAnchor::MiddleCenter, kInkText, 0);
    AnimatedButton* textSize = UiKit::Button("TextSizeButton", textRow, {1, 0.5f}, {-90, 0}, {170, 92}, "ButtonBlue");
    // The caption is a placeholder until Show calls ShowTextSize.
    dialog->textSizeTxt = UiKit::Label(UiKit::Node("Size", &textSize->rectTransform(), {0.5f, 0.5f}, {0, 4}, {160, 80}),
                                       "100%", 40, engine::TextAnchor::MiddleCenter, engine::Color::white(), 2);
    textSize->onClick().AddPersistentListener(dialog, &SettingsDialog::OnTextSizeClick);
    dialog->reducedMotionToggle = OptionRow(panel, "ReducedMotionToggle", 5, "IconPause", "option_reduced_motion",
                                            "Reduced motion", PlayerOptions::SetReducedMotion);
    dialog->colourAidToggle = OptionRow(panel, "ColourAidToggle", 6, "IconCheck", "option_colour_aid",
                                        "Colour-blind aid", PlayerOptions::SetColourAid);
    dialog->frameCapToggle = OptionRow(panel, "FrameCapToggle", 7, "IconSpeedOff", "option_frame_cap",
                                       "Cap at 30 fps", PlayerOptions::SetFrameCap);

    // The save section hangs from RowY(8) = -1086, the place just after the last option. An option
    // added as row 8 would land on this title, so the section's row number, here, below and in
    // SaveButton, and the panel's height would have to change with it.
    UiKit::LocalizedLabel(UiKit::Node("SaveTitle", panel, {0.5f, 1}, {0, RowY(8) - 10}, {760, 80}), "save_title",
                          "Your save", 50, engine::TextAnchor::MiddleCenter, kInkText, 0);
    SaveButton(panel, "ExportButton", -200, "ButtonBlue", "export", "Export")
        ->onClick()
        .AddPersistentListener(dialog, &SettingsDialog::OnExportClick);
    SaveButton(panel, "ImportButton", 200, "ButtonYellow", "import", "Import")
        ->onClick()
        .AddPersistentListener(dialog, &SettingsDialog::OnImportClick);
    // Starts as a hint; an export or a status from ShowDialog replaces its text.
    dialog->saveStatusTxt =
        UiKit::LocalizedLabel(UiKit::Node("SaveStatus", panel, {0.5f, 1}, {0, RowY(8) - 270}, {800, 150}), "save_hint",
                              "Drop a saved copy on the window to bring it back.", 34, engine::TextAnchor::MiddleCenter,
                              engine::Color(0.45f, 0.35f, 0.55f, 1), 0);
}
}  // namespace

void SettingsDialog::RegisterTemplate() {
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, BuildSettingsDialog);
}

}  // namespace Dialogs
