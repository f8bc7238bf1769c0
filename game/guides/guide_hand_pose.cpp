/*
 * Supplies the looping tap as one shared controller and draws it each late frame from the
 * animator's own time. The clip carries just the two press events; LateUpdate turns the same
 * normalized time into the hand's height, its scale and the ring. Events and picture keep step
 * because both are built on DownAt and UpAt.
 */
#include "game/guides/guide_hand_pose.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "game/guides/guide_hand.h"

namespace Guides {
namespace {
float Ease(float t) {
    t = engine::Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}
}  // namespace

std::shared_ptr<const engine::AnimatorController> GuideHandPose::Controller() {
    // Built on the first call and shared by later ones. A failed build is logged once and its
    // result kept, with no retry. The events fall at 0.45 s and 0.96 s of the 1.2 s tap.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        engine::AnimatorControllerData data;
        data.name = "GuideHand";
        data.clips.push_back({State,
                              TapLength,
                              true,
                              {{DownAt * TapLength, GuideHand::ClickDownEvent, ""},
                               {UpAt * TapLength, GuideHand::ClickUpEvent, ""}}});
        data.states.push_back({State, State, 1});
        std::string error;
        auto made = engine::AnimatorController::Create(std::move(data), error);
        if (!made) engine::Log::Error("GuideHandPose: " + error);
        return made;
    }();
    return controller;
}

float GuideHandPose::Lift(float phase) {
    // The animator's time keeps counting loops, so just the fraction matters: 2.3125 becomes
    // 0.3125, halfway down, and gives 0.5.
    phase -= std::floor(phase);
    if (phase < HoverUntil) return 1;
    if (phase < DownAt) return 1 - Ease((phase - HoverUntil) / (DownAt - HoverUntil));
    if (phase < LiftFrom) return 0;
    if (phase < UpAt) return Ease((phase - LiftFrom) / (UpAt - LiftFrom));
    return 1;
}

void GuideHandPose::LateUpdate() {
    engine::Animator* anim = animator.get();
    if (!anim) return;
    const float phase = anim->GetCurrentAnimatorStateInfo().normalizedTime;
    const float lift = Lift(phase);
    if (engine::RectTransform* pic = picture.get()) {
        pic->SetAnchoredPosition(restPosition + alongFinger * (Rise * lift));
        // At lift 0.5 the picture stands 20 units back along the finger at scale 0.95.
        const float scale = PressedScale + (1 - PressedScale) * lift;
        pic->transform().SetLocalScale({scale, scale, 1});
    }
    if (engine::Image* ring = ripple.get()) {
        // The ring spreads from the touch until the finger is up again.
        const float u = phase - std::floor(phase);
        const bool shown = u >= DownAt && u < UpAt;
        ring->gameObject().SetActive(shown);
        if (shown) {
            // Halfway between touch and release s is 0.5, giving size 0.775 and alpha 0.425.
            const float s = (u - DownAt) / (UpAt - DownAt);
            const float size = 0.35f + 0.85f * s;
            ring->transform().SetLocalScale({size, size, 1});
            ring->color.a = 0.85f * (1 - s);
        }
    }
}

}  // namespace Guides
