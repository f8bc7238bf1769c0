#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/save_copies.h"
#include "game/ui/widgets/save_copy_list.h"

namespace Dialogs {

class ImportSaveDialogContext : public DialogContext {
public:
    // A copy the player already chose (dropped on the window); absent: the list of copies comes first.
    std::optional<std::filesystem::path> file;
};

// Bringing a saved copy back: the player picks one of the copies in the export folder, or drops one on the
// window, then confirms. The present save is kept aside in the data folder first and the game starts again
// on the copy; a copy that cannot come back says why and changes nothing.
class ImportSaveDialog : public ContextDialog<ImportSaveDialogContext> {
public:
    static constexpr const char* Name = "ImportSaveDialog";

    std::string_view DefaultFocus() const override { return "CopyButton0"; }

    engine::Ref<engine::GameObject> listStage;
    engine::Ref<SaveCopyList> copyList;
    engine::Ref<engine::GameObject> confirmStage;
    engine::Ref<engine::Text> confirmText;
    engine::Ref<engine::Text> problemTxt;

    // One at a time: a second request chooses `file` in the one open.
    static void ShowDialog(std::optional<std::filesystem::path> file = std::nullopt);

    using Dialog::Show;
    void Show() override;

    // Reads and checks the copy: the confirmation when it can come back, else why not.
    void Choose(const std::filesystem::path& file);
    void OnBringBackClick();
    void OnCancelClick() { ShowList(); }

    static void RegisterTemplate();

protected:
    void Update() override;
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }

private:
    void ShowList();

    std::optional<std::filesystem::path> chosen_;
};

}  // namespace Dialogs
