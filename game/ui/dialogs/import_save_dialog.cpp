/*
 * Lets the player pick a saved copy, confirm it and have it restored. The dialog has two stages in
 * one panel, the list of copies and the confirmation, and a path from the list, a dropped file or
 * the opening request goes through the same check before the confirmation appears. The accepted
 * path is remembered between the stages; going back to the list forgets it, and confirming uses it
 * up. The save copies service does the checking and restoring.
 */
#include "game/ui/dialogs/import_save_dialog.h"

#include <algorithm>
#include <string>

#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "game/core/services.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

namespace Dialogs {

void ImportSaveDialog::ShowDialog(std::optional<std::filesystem::path> file) {
    if (auto* open = dynamic_cast<ImportSaveDialog*>(GetShowingDialog(Name))) {
        // A request without a file leaves the open dialog as it is, including a confirmation
        // already on screen.
        if (file) open->Choose(*file);
        return;
    }
    ImportSaveDialogContext context;
    context.file = std::move(file);
    DialogUtil::ShowDialogWithContext(Name, std::move(context));
}

void ImportSaveDialog::Show() {
    Dialog::Show();
    // The list first, also under a dropped copy: a copy that cannot come back leaves the player the list
    // to choose from, not copy buttons with nothing behind them.
    ShowList();
    if (dialogContext.file) Choose(*dialogContext.file);
}

void ImportSaveDialog::ShowList() {
    // Forgetting the choice here means that a path accepted earlier cannot be restored once the
    // list is back.
    chosen_.reset();
    if (SaveCopyList* list = copyList.get()) list->Refresh();
    if (listStage) listStage->SetActive(true);
    if (confirmStage) confirmStage->SetActive(false);
}

void ImportSaveDialog::Choose(const std::filesystem::path& file) {
    std::string error;
    SaveCopies* copies = Core::Services::Get<SaveCopies>();
    // With no service registered the copy counts as one that cannot come back.
    const auto copy = copies ? copies->Check(file, error) : std::nullopt;
    if (engine::Text* problem = problemTxt.get()) {
        problem->text = copy ? "" : LocalizedText::Format("import_bad_copy", file.filename().string(), error);
        problem->gameObject().SetActive(!copy);
    }
    // A failed check changes neither the stage nor chosen_: if a bad file is dropped during a
    // confirmation, the earlier copy stays chosen and its question stays up beside the problem
    // text.
    if (!copy) return;
    chosen_ = copy->file;
    if (engine::Text* t = confirmText.get())
        t->text = LocalizedText::Format("import_confirm", copy->summary, copy->file.string());
    if (listStage) listStage->SetActive(false);
    if (confirmStage) confirmStage->SetActive(true);
}

void ImportSaveDialog::OnBringBackClick() {
    SaveCopies* copies = Core::Services::Get<SaveCopies>();
    if (!chosen_ || !copies) return;
    // Copied out first, because the reset below destroys the stored path. Resetting before the
    // call makes a second click return at the check above.
    const std::filesystem::path file = *chosen_;
    chosen_.reset();
    copies->BringBack(file);
}

void ImportSaveDialog::Update() {
    const auto& dropped = engine::Input::droppedFiles();
    // When several files are dropped at once, the last one is taken. A drop is ignored here while
    // another dialog lies on top.
    if (!dropped.empty() && TopDialog() == this) Choose(dropped.back());
}

namespace {
const engine::Color kInkText(0.27f, 0.17f, 0.42f, 1);

// A button whose label has room for `lines` lines and no more: a longer text shrinks instead of wrapping
// onto a line the button has no room for.
AnimatedButton* WideButton(engine::RectTransform* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                           const std::string& sprite, const std::string& key, const std::string& fallback, int textSize,
                           int lines = 1) {
    AnimatedButton* button = UiKit::Button(name, parent, {0.5f, 1}, at, size, sprite);
    // One line of size 50 on a button 150 high gives min(130, 65) = 65, too low for a second line;
    // with two lines it would be min(130, 130) = 130. The 20 keeps the label inside the button's
    // height.
    const float height = std::min(size.y - 20, static_cast<float>(lines * textSize) * 1.3f);
    UiKit::LocalizedLabel(UiKit::Node("Label", &button->rectTransform(), {0.5f, 0.5f}, {0, 6}, {size.x - 60, height}),
                          key, fallback, textSize);
    return button;
}

void BuildImportSaveDialog(engine::GameObject& root) {
    auto* dialog = root.AddComponent<ImportSaveDialog>();
    // Over the settings (45) it is opened from.
    engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 46);
    engine::RectTransform* panel = BuildTitledPanel(frame, {900, 1280}, "import_title", "Bring back a save");
    BuildCloseButton(panel, "ImportClose", *dialog);

    auto* list = UiKit::Fill("List", panel);
    dialog->listStage = &list->gameObject();
    dialog->copyList = SaveCopyList::Build(list, -240);
    // The callback holds a plain pointer to the dialog, so the list must not outlive it; both are
    // built under the same root.
    dialog->copyList->onChoose = [dialog](const std::filesystem::path& file) { dialog->Choose(file); };

    // Both stages fill the same panel, so they would overlap if they were active together. Choose
    // and ShowList switch them as a pair.
    auto* confirm = UiKit::Fill("Confirm", panel);
    dialog->confirmStage = &confirm->gameObject();
    dialog->confirmText = UiKit::Label(UiKit::Node("Question", confirm, {0.5f, 1}, {0, -480}, {780, 440}), "", 40,
                                       engine::TextAnchor::MiddleCenter, kInkText, 0);
    WideButton(confirm, "BringBackButton", {-200, -880}, {360, 150}, "ButtonGreen", "import_bring_back", "Bring back", 50)
        ->onClick()
        .AddPersistentListener(dialog, &ImportSaveDialog::OnBringBackClick);
    WideButton(confirm, "CancelImportButton", {200, -880}, {360, 150}, "ButtonGrey", "cancel", "Cancel", 50)
        ->onClick()
        .AddPersistentListener(dialog, &ImportSaveDialog::OnCancelClick);
    confirm->gameObject().SetActive(false);

    // A child of the panel and not of a stage, so that a failed check can be read over the list
    // and over the confirmation alike.
    auto* problem = UiKit::Node("Problem", panel, {0.5f, 1}, {0, -1150}, {800, 150});
    dialog->problemTxt = UiKit::Label(problem, "", 34, engine::TextAnchor::MiddleCenter, engine::Color(0.75f, 0.2f, 0.2f, 1), 0);
    problem->gameObject().SetActive(false);
}
}  // namespace

void ImportSaveDialog::RegisterTemplate() {
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, BuildImportSaveDialog);
}

}  // namespace Dialogs
