#pragma once

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/timer.h"
#include "game/guides/guide_dialog_context.h"
#include "game/guides/guide_lift.h"
#include "game/guides/guide_placement.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/widgets/animated_button.h"

namespace Guides {

// What the common and the drag guide share: a transparent dialog above the interface whose hand (and
// text box, when there is text) sit on the target, which is lifted above the guide and keeps taking
// touches. The backdrop takes no touch: the board and every button stay usable while a guide shows.
// A guide lives until its target is clicked through it; it also goes, giving the target back untouched,
// when its target is no longer shown (the player left the home screen another way).
template <class Context>
class GuideDialog : public Dialogs::ContextDialog<Context> {
public:
    static constexpr const char* SortingLayer = "UI";
    static constexpr int guideSortOrder = 41;

    engine::Ref<engine::RectTransform> hand;
    engine::Ref<engine::RectTransform> textGuide;
    engine::Ref<engine::Text> guideLabel;
    // A touch area of the dialog's own, for guides that point at a place rather than a button.
    engine::Ref<AnimatedButton> tempContent;
    engine::Ref<engine::Animator> handAnim;

    bool HandleBackEvent() override { return true; }
    // Keys go past a guide to the screen below; Enter on the target goes through the guide as a click does.
    bool TakesKeys() const override { return false; }
    float BgAlpha() const override { return 0; }

    void Init() {
        // Placing by world position needs this frame's layout of the target and of the guide.
        engine::Canvas::ForceUpdateCanvases();
        if (engine::Animator* anim = handAnim.get())
            anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
        if (auto* canvas = this->template GetComponent<engine::Canvas>()) {
            canvas->sortingLayerName = SortingLayer;
            canvas->sortingOrder = guideSortOrder;
        }
        SetGuideTransform();
        GuidePlacement::SetText(guideLabel.get(), this->dialogContext.GuideText);
        const float scale = this->dialogContext.TimeScale;
        if (std::fabs(scale) < 0.001f)
            Timer::Schedule(
                0.1f, [scale] { engine::Time::SetTimeScale(scale); }, this);
    }

    void SetGuideTransform() {
        Context& c = this->dialogContext;
        engine::Transform* target = c.GuideTrs.get();
        if (!target) {
            engine::Log::Warning(this->gameObject().name() + ": no target to point at");
            return;
        }
        lift_.Lift(*target, c.ClickEvent, this, &GuideDialog::GuideBtnClick);
        if (engine::RectTransform* box = textGuide.get()) {
            GuidePlacement::PlaceTextBox(*box, *target, c.offset_Y, !c.GuideText.empty());
            GuidePlacement::KeepBoardInSight(*box);
        }
        if (engine::RectTransform* h = hand.get())
            GuidePlacement::PlaceHand(*h, *target, c.HandAngleY, c.HandAngleZ);
    }

    // The target clicked through the guide.
    void GuideBtnClick() {
        if (closing_) return;
        closing_ = true;
        DropPieces();
        // Closed before the follow-up runs: a close takes every dialog above it off the stack, and the
        // follow-up may be the next guide.
        this->Close();
        if (Dialogs::Action then = this->dialogContext.OnCloseAction) then();
        lift_.Release(true);
    }

protected:
    // The guide is wanted while its target shows.
    virtual bool StillWanted() const {
        const engine::Transform* target = this->dialogContext.GuideTrs.get();
        return target && target->gameObject().activeInHierarchy();
    }

    // Init waits for the end of the frame, when the target's layout of this frame is done.
    void ScheduleInit() {
        Timer::ScheduleEndOfFrame([this] { Init(); }, this);
    }

    // The player went on past the guide (its target hid as the battle's opening showed): it goes without
    // taking what opened above it off the stack, so the back key still reaches the opening.
    void Update() override {
        if (closing_ || StillWanted()) return;
        closing_ = true;
        this->Withdraw();
    }

    void OnDestroy() override {
        lift_.Release(false);
        DropPieces();
        Dialogs::Dialog::OnDestroy();
    }

    bool closing_ = false;

private:
    void DropPieces() {
        GuidePlacement::Drop(textGuide);
        GuidePlacement::Drop(hand);
    }

    GuideLift lift_;
};

}  // namespace Guides
