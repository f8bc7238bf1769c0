#pragma once

#include <string>

#include "game/core/reg.h"
#include "game/platform/iplatform_api.h"
#include "game/ui/dialogs/dialog.h"

namespace Dialogs {

// Making and showing dialogs by template name.
class DialogUtil {
public:
    static constexpr const char* TemplateFolder = "Dialogs/";

    // A new instance of "Dialogs/" + name at the scene root, its canvas fitted to the screen's shape; null
    // for an empty name or a missing template (logged).
    static Dialog* CreateDialog(const std::string& dialogName);
    // Creates and shows a dialog without context; the banner advertisement is left alone.
    static Dialog* ShowDialog(const std::string& dialogName);
    // Creates the dialog and, when it takes a context of type T, shows it with `context` (hiding the
    // banner advertisement unless told otherwise). A dialog of another kind is made but not shown.
    template <class T>
    static Dialog* ShowDialogWithContext(const std::string& dialogName, T context, bool isHideBanner = true) {
        Dialog* dialog = CreateDialog(dialogName);
        if (!dialog) return nullptr;
        if (auto* typed = dynamic_cast<ContextDialog<T>*>(dialog)) {
            typed->ShowWithContext(std::move(context));
            if (isHideBanner) Core::Reg::PlatformAPI().HideBanner();
        } else {
            ReportWrongKind(dialogName);
        }
        return dialog;
    }
    // Builds the template now, so that the first showing does not pay for it.
    static void PreLoad(const std::string& dialogName);

private:
    static void ReportWrongKind(const std::string& dialogName);
};

}  // namespace Dialogs
