#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/dialogs/dialog.h"

namespace Dialogs {

// The frame every dialog template starts from: a canvas of its own (drawn by the interface camera on the
// "UI" sorting layer at `sortingOrder`, scaled for the 1080 × 1920 design), a black backdrop over the
// whole screen, and an empty full-screen panel for the dialog's content, which the pop-in scales.
engine::RectTransform* BuildDialogFrame(engine::GameObject& root, Dialog& dialog, int sortingOrder);

}  // namespace Dialogs
