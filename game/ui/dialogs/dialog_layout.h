#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/dialogs/dialog.h"

namespace Dialogs {

// The frame every dialog template starts from: a canvas of its own (drawn by the interface camera on the
// "UI" sorting layer at `sortingOrder`, scaled for the 1080 × 1920 design), a black backdrop over the
// whole screen, and an empty full-screen panel for the dialog's content, which the pop-in scales.
engine::RectTransform* BuildDialogFrame(engine::GameObject& root, Dialog& dialog, int sortingOrder);

// A cream panel of `size` in the middle of `frame` with a red ribbon over its top edge holding the title
// (filled from the language table by `titleKey`); the panel. `title`, when given, receives the title's text.
engine::RectTransform* BuildTitledPanel(engine::RectTransform* frame, engine::Vector2 size, const std::string& titleKey,
                                        const std::string& fallback, engine::Text** title = nullptr);
// The round grey close button in the panel's top right corner, closing `dialog`.
void BuildCloseButton(engine::RectTransform* panel, const std::string& name, Dialog& dialog);

}  // namespace Dialogs
