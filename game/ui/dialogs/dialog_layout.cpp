#include "game/ui/dialogs/dialog_layout.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/ui/ui_kit.h"

namespace Dialogs {

engine::RectTransform* BuildDialogFrame(engine::GameObject& root, Dialog& dialog, int sortingOrder) {
    root.SetLayer(5);
    auto* rootRect = root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortingLayerName = "UI";
    canvas->sortingOrder = sortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    auto* backdrop = UiKit::Fill("Background", rootRect);
    engine::Image* bg = UiKit::Plain(backdrop, engine::Color(0.03f, 0.02f, 0.08f, 0));
    bg->raycastTarget = true;
    auto* panel = UiKit::Fill("Frame", rootRect);
    dialog.background = bg;
    dialog.frameImage = panel;
    return panel;
}

}  // namespace Dialogs
