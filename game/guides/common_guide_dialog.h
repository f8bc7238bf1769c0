#pragma once

#include <string>

#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui_event.h"
#include "game/guides/guide_dialog.h"

class AnimatedButton;

namespace Guides {

// The guide that points at one button (or one place on the battlefield) until the player taps it; the
// tap goes through: the guide closes first, then the button does what it always does.
class CommonGuideDialog : public GuideDialog<CommonGuideDialogContext> {
public:
    static constexpr const char* Name = "CommonGuideDialog";

    static CommonGuideDialog* ShowDialog(CommonGuideDialogContext context);
    // `orderInLayer` is accepted for callers; the guide's order is fixed.
    static CommonGuideDialog* ShowDialog(engine::Transform* guideTrs, engine::UIEvent<>* clickEvent,
                                         std::string guideText = "", Dialogs::Action onCloseAction = {},
                                         float timeScale = 1, int orderInLayer = -1, float offset_x = 0,
                                         float offset_y = 400, float handAngleZ = 90, float handAngleY = 0);
    // A button: its own transform and click.
    static CommonGuideDialog* ShowDialog(AnimatedButton& button, std::string guideText = "",
                                         Dialogs::Action onCloseAction = {}, float timeScale = 1,
                                         int orderInLayer = -1, float offset_x = 0, float offset_y = 400,
                                         float handAngleZ = 90, float handAngleY = 0);
    // A point of the battlefield: the dialog's own touch area is the target there; its click closes the
    // guide and then raises `clickEvent` (which may be absent).
    static CommonGuideDialog* ShowDialog(engine::Vector3 worldPosition, engine::UIEvent<>* clickEvent,
                                         std::string guideText = "", Dialogs::Action onCloseAction = {});

    using Dialog::Show;
    void Show() override;
};

}  // namespace Guides
