/*
 * Opens the guide for a button, a transform or a battlefield point. Each way in fills a context
 * and ends in the same ShowDialog, which asks DialogUtil for the dialog by name. Showing it only
 * schedules the placing for the end of the frame, and the battlefield version uses that gap to
 * make the dialog's own touch area the target.
 */
#include "game/guides/common_guide_dialog.h"

#include "engine/ui/canvas.h"
#include "game/core/camera_controller.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/widgets/animated_button.h"

namespace Guides {

CommonGuideDialog* CommonGuideDialog::ShowDialog(CommonGuideDialogContext context) {
    // Null when what was shown is not a CommonGuideDialog, so callers must check the result.
    return dynamic_cast<CommonGuideDialog*>(
        Dialogs::DialogUtil::ShowDialogWithContext(Name, std::move(context)));
}

CommonGuideDialog* CommonGuideDialog::ShowDialog(engine::Transform* guideTrs, engine::UIEvent<>* clickEvent,
                                                 std::string guideText, Dialogs::Action onCloseAction,
                                                 float timeScale, int /*orderInLayer*/, float offset_x,
                                                 float offset_y, float handAngleZ, float handAngleY) {
    CommonGuideDialogContext context;
    context.GuideTrs = guideTrs;
    // Kept as a pointer: the event belongs to the caller and has to live as long as the guide may
    // use it.
    context.ClickEvent = clickEvent;
    context.GuideText = std::move(guideText);
    context.OnCloseAction = std::move(onCloseAction);
    context.TimeScale = timeScale;
    context.offset_X = offset_x;
    context.offset_Y = offset_y;
    context.HandAngleZ = handAngleZ;
    context.HandAngleY = handAngleY;
    return ShowDialog(std::move(context));
}

CommonGuideDialog* CommonGuideDialog::ShowDialog(AnimatedButton& button, std::string guideText,
                                                 Dialogs::Action onCloseAction, float timeScale,
                                                 int orderInLayer, float offset_x, float offset_y,
                                                 float handAngleZ, float handAngleY) {
    return ShowDialog(&button.transform(), &button.onClick(), std::move(guideText), std::move(onCloseAction),
                      timeScale, orderInLayer, offset_x, offset_y, handAngleZ, handAngleY);
}

CommonGuideDialog* CommonGuideDialog::ShowDialog(engine::Vector3 worldPosition, engine::UIEvent<>* clickEvent,
                                                 std::string guideText, Dialogs::Action onCloseAction) {
    // Only the text and the close action are set; offsets, hand angles and time scale stay at the
    // context's defaults.
    CommonGuideDialogContext context;
    context.GuideText = std::move(guideText);
    context.OnCloseAction = std::move(onCloseAction);
    CommonGuideDialog* dialog = ShowDialog(std::move(context));
    AnimatedButton* area = dialog ? dialog->tempContent.get() : nullptr;
    if (!area) return dialog;
    // The pieces are placed at the end of the frame, so the target can still be chosen now.
    engine::Vector3 at = worldPosition;
    // Without a camera controller the battlefield position is used unconverted.
    if (CameraController* cameras = CameraController::InstanceIfAlive())
        at = cameras->MainToInterfaceWorld(worldPosition);
    engine::Canvas::ForceUpdateCanvases();
    // Only x and y follow the point; the area keeps its own depth.
    area->transform().SetPosition({at.x, at.y, area->transform().position().z});
    area->gameObject().SetActive(true);
    // The area's own click is what the guide takes over; raised again after the guide has gone, it passes
    // the tap on.
    if (clickEvent) area->onClick().AddPersistentListener([clickEvent] { clickEvent->Invoke(); });
    // This must be set in the same frame: Init reads both fields at its end, and Update closes a
    // guide whose target is null.
    dialog->dialogContext.GuideTrs = &area->transform();
    dialog->dialogContext.ClickEvent = &area->onClick();
    return dialog;
}

void CommonGuideDialog::Show() {
    Dialog::Show();
    // The area starts hidden, since a guide for a button does not use it; the battlefield version
    // turns it on.
    if (tempContent) tempContent->gameObject().SetActive(false);
    ScheduleInit();
}

}  // namespace Guides
