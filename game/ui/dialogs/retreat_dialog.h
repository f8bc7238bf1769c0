#pragma once

#include "game/ui/dialogs/dialog.h"

namespace Dialogs {

class RetreatDialogContext : public DialogContext {};

// The pause's "Retreat" asks once more before the battle is given up: "RetreatConfirmButton" ends it
// (nothing paid, the level as it was, the player home), "RetreatCancelButton" or a back request goes back
// to the pause.
class RetreatDialog : public ContextDialog<RetreatDialogContext> {
public:
    static constexpr const char* Name = "RetreatDialog";

    // One at a time.
    static void ShowDialog();

    void OnConfirmClick();
    void OnCancelClick() { Close(); }

    static void RegisterTemplate();
};

}  // namespace Dialogs
