#pragma once

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Guides {

// The guide hand's press, drawn from its animator: the hand hovers, comes down onto the point it shows,
// holds while a ring spreads under the fingertip, lifts and waits. The hand object's own transform
// belongs to the guide (placed on the target, turned, mirrored); the pose moves only its picture, along
// the finger, so every placement presses the same way.
class GuideHandPose : public engine::Component {
public:
    static constexpr const char* State = "Tap";
    static constexpr float TapLength = 1.2f;
    // The moments of the press, as fractions of the tap.
    static constexpr float DownAt = 0.375f, LiftFrom = 0.6f, UpAt = 0.8f, HoverUntil = 0.25f;
    // How far the finger rises above the point, in canvas units, and how much the pressed hand shrinks.
    static constexpr float Rise = 40, PressedScale = 0.9f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::RectTransform> picture;
    engine::Ref<engine::Image> ripple;
    // Where the picture's fingertip rests, and the way back along the finger (unit length), in the hand's
    // own unturned space.
    engine::Vector2 restPosition;
    engine::Vector2 alongFinger;

    // The press as an animator controller: one looping tap with the two moments as events.
    static std::shared_ptr<const engine::AnimatorController> Controller();
    // How high the finger is (1 up, 0 touching) at a fraction of the tap.
    static float Lift(float phase);

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::LateUpdate; }
    void LateUpdate() override;
};

}  // namespace Guides
