/*
 * Builds the settings window as a template and runs it while it shows. RegisterTemplate stores the
 * builder under the dialog's name, ShowDialog asks DialogUtil for that name, and Show then copies
 * the options from GameOptions into the four switches. The switches report back through onChanged
 * to PlayerOptions, while Update keeps the full-screen switch in step with the window and sends a
 * dropped file to the import dialog. The line under the save buttons is shared: it starts as a
 * hint, and both ShowDialog and the export write over it.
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

// When the settings are already open the call ends at once, and `saveStatus` is not shown. An
// empty `saveStatus` leaves the hint from the template in place.
void SettingsDialog::ShowDialog(const std::string& saveStatus) {
    if (CheckDialogShowing(Name)) return;
    // The cast gives null when no dialog came back or it is of another class; the status is then
    // skipped.
    auto* dialog = dynamic_cast<SettingsDialog*>(DialogUtil::ShowDialog(Name));
    if (dialog && dialog->saveStatusTxt && !saveStatus.empty()) dialog->saveStatusTxt->text = saveStatus;
}

// The template knows no option values, so the switches are set here on each show. Every reference
// is tested first, so a template without one of the switches still opens.
void SettingsDialog::Show() {
    Dialog::Show();
    GameOptions* options = GameOptions::Instance();
    if (OptionToggle* t = musicToggle.get()) t->SetIsOn(options->IsMusicOn());
    if (OptionToggle* t = soundToggle.get()) t->SetIsOn(options->IsSoundEffectsOn());
    if (OptionToggle* t = fullScreenToggle.get()) t->SetIsOn(options->IsFullScreen());
    if (OptionToggle* t = stackLevelsToggle.get()) t->SetIsOn(options->IsShowStackLevels());
}

// Runs each frame through FrameHooks. The full-screen switch is set only when it disagrees with
// GameOptions, not on every frame.
void SettingsDialog::Update() {
    // F11 may change the window while the settings show.
    if (OptionToggle* t = fullScreenToggle.get(); t && t->isOn() != GameOptions::Instance()->IsFullScreen())
        t->SetIsOn(GameOptions::Instance()->IsFullScreen());
    const auto& dropped = engine::Input::droppedFiles();
    // With three files dropped at once only the third is offered for import. The TopDialog test
    // keeps the settings from answering a drop while another dialog, such as the import itself,
    // lies over them.
    if (!dropped.empty() && TopDialog() == this) ImportSaveDialog::ShowDialog(dropped.back());
}

// The copy is made even when the status label is missing; only the report is then left out.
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

// A row of the options: an icon, the option's name and its switch at the right.
OptionToggle* OptionRow(engine::RectTransform* panel, const std::string& name, float y, const std::string& icon,
                        const std::string& key, const std::string& fallback) {
    // `y` counts from the panel's top edge, with negative values going down. The rows are placed
    // at -220, -360, -500 and -640: steps of 140 for rows 120 high, which leaves 20 between them.
    auto* row = UiKit::Node(name + "Row", panel, {0.5f, 1}, {0, y}, {760, 120});
    UiKit::SpriteNode("Icon", row, {0, 0.5f}, {50, 0}, {92, 92}, icon);
    UiKit::LocalizedLabel(UiKit::Node("Label", row, {0, 0.5f}, {345, 0}, {470, 110}), key, fallback, 46,
                          engine::TextAnchor::MiddleLeft, kInkText, 0);
    AnimatedButton* button = UiKit::Button(name, row, {1, 0.5f}, {-90, 0}, {170, 96}, "ButtonGrey");
    // The switch sits on the button's own object and uses the button's image as its track, so the
    // whole button is the touch area.
    auto* toggle = button->gameObject().AddComponent<OptionToggle>();
    toggle->track = button->btnImg();
    // The knob is built at one end of its travel; the real state comes with SetIsOn in Show.
    toggle->knob = &UiKit::SpriteNode("Knob", &button->rectTransform(), {0.5f, 0.5f}, {-OptionToggle::KnobTravel, 4},
                                      {76, 76}, "Dot")
                        ->rectTransform();
    button->onClick().AddPersistentListener(toggle, &OptionToggle::OnClick);
    return toggle;
}

AnimatedButton* SaveButton(engine::RectTransform* panel, const std::string& name, float x, const std::string& sprite,
                           const std::string& key, const std::string& fallback) {
    // `x` is the offset from the panel's middle. At -200 and 200 the two buttons are 400 apart and
    // 360 wide, so 40 stays free between them.
    AnimatedButton* button = UiKit::Button(name, panel, {0.5f, 1}, {x, -950}, {360, 150}, sprite);
    UiKit::LocalizedLabel(UiKit::Node("Label", &button->rectTransform(), {0.5f, 0.5f}, {0, 8}, {320, 110}), key,
                          fallback, 56);
    return button;
}

void BuildSettingsDialog(engine::GameObject& root) {
    // Added before anything else, because the frame, the close button and the save buttons'
    // listeners all need the dialog.
    auto* dialog = root.AddComponent<SettingsDialog>();
    // Over the pause (44) it is opened from.
    engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 45);
    engine::RectTransform* panel = BuildTitledPanel(frame, {900, 1300}, "settings_title", "Settings");
    BuildCloseButton(panel, "SettingsClose", *dialog);

    dialog->musicToggle = OptionRow(panel, "MusicToggle", -220, "IconMusic", "option_music", "Music");
    dialog->soundToggle = OptionRow(panel, "SoundToggle", -360, "IconSound", "option_sound", "Sound effects");
    dialog->fullScreenToggle =
        OptionRow(panel, "FullScreenToggle", -500, "IconExpand", "option_full_screen", "Full screen");
    dialog->stackLevelsToggle =
        OptionRow(panel, "StackLevelsToggle", -640, "IconStar", "option_stack_levels", "Show stack levels");
    // These handlers capture nothing, so they hold no pointer to the dialog or its switches.
    dialog->musicToggle->onChanged = [](bool on) { PlayerOptions::SetMusic(on); };
    dialog->soundToggle->onChanged = [](bool on) { PlayerOptions::SetSoundEffects(on); };
    dialog->fullScreenToggle->onChanged = [](bool on) { PlayerOptions::SetFullScreen(on); };
    dialog->stackLevelsToggle->onChanged = [](bool on) { PlayerOptions::SetShowStackLevels(on); };

    UiKit::LocalizedLabel(UiKit::Node("SaveTitle", panel, {0.5f, 1}, {0, -800}, {760, 90}), "save_title", "Your save",
                          52, engine::TextAnchor::MiddleCenter, kInkText, 0);
    SaveButton(panel, "ExportButton", -200, "ButtonBlue", "export", "Export")
        ->onClick()
        .AddPersistentListener(dialog, &SettingsDialog::OnExportClick);
    SaveButton(panel, "ImportButton", 200, "ButtonYellow", "import", "Import")
        ->onClick()
        .AddPersistentListener(dialog, &SettingsDialog::OnImportClick);
    // Keeping this label in saveStatusTxt is what lets ShowDialog and OnExportClick replace the
    // hint with a result.
    dialog->saveStatusTxt = UiKit::LocalizedLabel(UiKit::Node("SaveStatus", panel, {0.5f, 1}, {0, -1130}, {800, 200}),
                                                  "save_hint", "Drop a saved copy on the window to bring it back.",
                                                  34, engine::TextAnchor::MiddleCenter,
                                                  engine::Color(0.45f, 0.35f, 0.55f, 1), 0);
}
}  // namespace

void SettingsDialog::RegisterTemplate() {
    // `Name` is a plain char pointer, so the folder is made a std::string first for + to join
    // them.
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, BuildSettingsDialog);
}

}  // namespace Dialogs
