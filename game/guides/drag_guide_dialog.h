#pragma once

#include <string>

#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "game/guides/guide_dialog.h"
#include "game/guides/guide_hand.h"

namespace Guides {

// The guide whose hand shows a drag: it presses on one point, moves to another, lifts, jumps back and
// starts over, until the player touches it. It belongs to the home screen and goes when that is left.
class DragGuideDialog : public GuideDialog<DragGuideDialogContext> {
public:
    static constexpr const char* Name = "DragGuideDialog";
    // The hand's stay on a point once it touches or lifts, and its move between the two, in seconds.
    static constexpr float HoldBeforeMove = 0.5f, MoveTime = 1.0f, HoldBeforeReturn = 0.3f;

    engine::Ref<GuideHand> guideHand;

    // `from` and `to` are battlefield positions. `onCloseAction` is accepted for callers and not kept.
    static DragGuideDialog* ShowDragGuide(engine::Vector3 from, engine::Vector3 to,
                                          Dialogs::Action onHandClickDown, Dialogs::Action onHandClickUp,
                                          Dialogs::Action onCloseAction, std::string guideText = {});
    static DragGuideDialog* ShowDialog(DragGuideDialogContext context);

    using Dialog::Show;
    void Show() override;
    void ShowDragAnim();
    void OnHandClickDown();
    void OnHandClickUp();

protected:
    bool StillWanted() const override;
    void OnDestroy() override;

private:
    void OnTouched();
    // Freezes the hand's press for `seconds`, runs `move` (when it is one), then lets the press go on.
    void Hold(float seconds, engine::Tween move);
    void Resume();
    engine::Sequence handMove_;
    // The hand has lifted at the end of the drag and goes back to its start when the hold is over.
    bool returning_ = false;
};

}  // namespace Guides
