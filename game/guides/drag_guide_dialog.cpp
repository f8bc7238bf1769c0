/*
 * Shows a looping drag by moving the dialog's own touch area between two points in step with the
 * hand's press animation. The hand reports press and lift; each report freezes the animation
 * through Hold, and Resume lets it run on to the next one. A touch on the area closes the guide,
 * and so does leaving the home screen.
 */
#include "game/guides/drag_guide_dialog.h"

#include "engine/tween/tweens.h"
#include "game/core/camera_controller.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/screen/game_ui.h"

namespace Guides {
namespace {
// A battlefield position as the interface camera shows it, on the interface's plane.
engine::Vector3 OnInterface(engine::Vector3 battlefield) {
    CameraController* cameras = CameraController::InstanceIfAlive();
    const engine::Vector3 at = cameras ? cameras->MainToInterfaceWorld(battlefield) : battlefield;
    return {at.x, at.y, 0};
}
}  // namespace

DragGuideDialog* DragGuideDialog::ShowDragGuide(engine::Vector3 from, engine::Vector3 to,
                                                Dialogs::Action onHandClickDown,
                                                Dialogs::Action onHandClickUp,
                                                Dialogs::Action /*onCloseAction*/, std::string guideText) {
    DragGuideDialogContext context;
    // Init changes the game's speed only for a scale close to 0, so 1 leaves it alone.
    context.TimeScale = 1;
    context.offset_Y = 400;
    context.HandAngleZ = 90;
    context.GuideText = std::move(guideText);
    context.from = OnInterface(from);
    context.to = OnInterface(to);
    context.onHandClickDown = std::move(onHandClickDown);
    context.onHandClickUp = std::move(onHandClickUp);
    return ShowDialog(std::move(context));
}

DragGuideDialog* DragGuideDialog::ShowDialog(DragGuideDialogContext context) {
    return dynamic_cast<DragGuideDialog*>(
        Dialogs::DialogUtil::ShowDialogWithContext(Name, std::move(context)));
}

void DragGuideDialog::Show() {
    isAnimationTranslate = true;
    Dialog::Show(Dialogs::Action{});
    if (tempContent) tempContent->gameObject().SetActive(false);
    // The target has to be set before the end of this frame, when Init places the hand on it.
    ShowDragAnim();
    ScheduleInit();
}

void DragGuideDialog::ShowDragAnim() {
    AnimatedButton* area = tempContent.get();
    if (!area) return;
    dialogContext.GuideTrs = &area->transform();
    // There is no click to take over here: the area answers through onTouch instead.
    dialogContext.ClickEvent = nullptr;
    // A dialog made this frame is not laid out yet, and a world position means nothing before.
    engine::Canvas::ForceUpdateCanvases();
    area->transform().SetPosition(dialogContext.from);
    // Clearing first keeps a repeated call from registering OnTouched twice.
    area->onTouch().RemoveAllListeners();
    area->onTouch().AddListener(this, &DragGuideDialog::OnTouched);
    area->gameObject().SetActive(true);
    if (GuideHand* h = guideHand.get()) {
        h->OnHandClickDown = [this] { OnHandClickDown(); };
        h->OnHandClickUp = [this] { OnHandClickUp(); };
    }
}

void DragGuideDialog::Hold(float seconds, engine::Tween move) {
    if (engine::Animator* anim = handAnim.get()) anim->speed = 0;
    // An earlier sequence still running would move the area against the new one.
    handMove_.Kill();
    handMove_ = engine::Tweens::NewSequence();
    handMove_.AppendInterval(seconds);
    // An empty tween tests false, so a lift only waits. A press waits 0.5 seconds and moves for
    // 1.0, so the animation resumes after 1.5.
    if (move) handMove_.Append(move);
    handMove_.AppendCallback([this] { Resume(); });
    handMove_.SetUpdate(true).SetLink(this);
}

void DragGuideDialog::Resume() {
    // The flag is cleared at once, so the Resume that follows the next drag leaves the area at its
    // end point.
    if (returning_) {
        returning_ = false;
        if (AnimatedButton* area = tempContent.get()) area->transform().SetPosition(dialogContext.from);
    }
    if (engine::Animator* anim = handAnim.get()) anim->speed = 1;
}

void DragGuideDialog::OnHandClickDown() {
    // The caller's action runs even when there is no area to move.
    if (dialogContext.onHandClickDown) dialogContext.onHandClickDown();
    AnimatedButton* area = tempContent.get();
    if (!area) return;
    Hold(HoldBeforeMove, engine::Tweens::DOMove(area->transform(), dialogContext.to, MoveTime)
                             .SetEase(engine::Ease::InOutQuad));
}

void DragGuideDialog::OnHandClickUp() {
    if (dialogContext.onHandClickUp) dialogContext.onHandClickUp();
    // Set before the hold, because Resume reads it 0.3 seconds later to jump the area back to
    // `from`.
    returning_ = true;
    Hold(HoldBeforeReturn, engine::Tween{});
}

void DragGuideDialog::OnTouched() {
    // The flag is shared with the base's Update, so the two do not both close the dialog.
    if (closing_) return;
    closing_ = true;
    Close();
}

bool DragGuideDialog::StillWanted() const {
    // The drag is shown on the home screen's board; a battle has no use for it.
    GameUI* ui = GameUI::InstanceIfAlive();
    AnimatedButton* play = ui ? ui->playButton.get() : nullptr;
    return play && play->gameObject().activeInHierarchy();
}

void DragGuideDialog::OnDestroy() {
    // The sequence calls back into this object, so it has to stop before the object goes.
    handMove_.Kill();
    GuideDialog::OnDestroy();
}

}  // namespace Guides
