/*
 * Builds the pieces dialog templates share: the canvas with its backdrop and panel, the titled
 * panel, and the close button. BuildDialogFrame comes first, because the panel it returns is the
 * parent for the rest. It also fills the dialog's background and frameImage, which the base class
 * works with.
 */
#include "game/ui/dialogs/dialog_layout.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

namespace Dialogs {

engine::RectTransform* BuildDialogFrame(engine::GameObject& root, Dialog& dialog, int sortingOrder) {
    root.SetLayer(5);
    auto* rootRect = root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortingLayerName = "UI";
    canvas->sortingOrder = sortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    auto* backdrop = UiKit::Fill("Background", rootRect);
    // Made with alpha 0; BgAlpha gives the opacity it has while shown. As a raycast target it
    // receives the clicks that close the dialog.
    engine::Image* bg = UiKit::Plain(backdrop, engine::Color(0.03f, 0.02f, 0.08f, 0));
    bg->raycastTarget = true;
    auto* panel = UiKit::Fill("Frame", rootRect);
    dialog.background = bg;
    dialog.frameImage = panel;
    return panel;
}

engine::RectTransform* BuildTitledPanel(engine::RectTransform* frame, engine::Vector2 size, const std::string& titleKey,
                                        const std::string& fallback, engine::Text** title) {
    engine::Image* panel = UiKit::SpriteNode("Panel", frame, {0.5f, 0.5f}, {0, 0}, size, "Panel", true);
    engine::RectTransform* p = &panel->rectTransform();
    engine::Image* ribbon = UiKit::SpriteNode("Ribbon", p, {0.5f, 1}, {0, 0}, {720, 190}, "Ribbon", true);
    engine::Text* text = UiKit::LocalizedLabel(UiKit::Node("Title", &ribbon->rectTransform(), {0.5f, 0.5f}, {0, 14}, {620, 120}),
                                               titleKey, fallback, 64);
    if (title) *title = text;
    return p;
}

void BuildCloseButton(engine::RectTransform* panel, const std::string& name, Dialog& dialog) {
    AnimatedButton* close = UiKit::Button(name, panel, {1, 1}, {-30, -30}, {120, 120}, "ButtonRoundGrey");
    close->isClose = true;
    UiKit::SpriteNode("Icon", &close->rectTransform(), {0.5f, 0.5f}, {0, 4}, {70, 70}, "IconClose");
    // The cast picks the overload of Close without arguments, since the bare name would be
    // ambiguous. The call stays virtual, so a dialog's own Close runs.
    close->onClick().AddPersistentListener(&dialog, static_cast<void (Dialog::*)()>(&Dialog::Close));
}

}  // namespace Dialogs
