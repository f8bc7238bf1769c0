/*
 * Turns a dialog name into a live dialog: the template is loaded, copied, and the copy fitted to
 * the screen. ShowDialog adds the showing; a caller of CreateDialog has to call Show itself.
 */
#include "game/ui/dialogs/dialog_util.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "game/ui/widgets/screen_helper.h"

namespace Dialogs {

Dialog* DialogUtil::CreateDialog(const std::string& dialogName) {
    if (dialogName.empty()) return nullptr;
    const std::string path = TemplateFolder + dialogName;
    engine::GameObject* original = engine::Resources::Load(path);
    // A prefab without a Dialog component ends like a missing one, with an error and null.
    Dialog* templateDialog = original ? original->GetComponent<Dialog>() : nullptr;
    if (!templateDialog) {
        engine::Log::Error("DialogUtil: no dialog template " + path);
        return nullptr;
    }
    // Reached only once a template is found, so a wrong name subscribes nothing.
    Dialog::ListenToBackKey();
    // Copies are built anew by the template's factory, so the copy is the one to fit.
    Dialog* dialog = engine::Instantiate(*templateDialog);
    if (dialog) ScreenHelper::HighlyAdapted(*dialog);
    return dialog;
}

Dialog* DialogUtil::ShowDialog(const std::string& dialogName) {
    Dialog* dialog = CreateDialog(dialogName);
    if (dialog) dialog->Show();
    return dialog;
}

void DialogUtil::PreLoad(const std::string& dialogName) {
    if (!dialogName.empty()) engine::Resources::Load(TemplateFolder + dialogName);
}

void DialogUtil::ReportWrongKind(const std::string& dialogName) {
    engine::Log::Warning("DialogUtil: " + dialogName + " does not take this context; it is not shown");
}

}  // namespace Dialogs
