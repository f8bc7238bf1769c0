#pragma once

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_event.h"

// The game's own button: a squash on press and a springy release, the button sound, and a click that is
// taken at most once every half second, so an impatient double tap never starts a battle twice. Taps that
// do not count (another mouse button, a disabled button, too soon after the last click) neither animate
// nor click. Pointer events raised by code (no pointer) always count.
class AnimatedButton : public engine::UIComponent,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IFocusable {
public:
    static constexpr float minClickInterval = 0.5f;

    engine::Ref<engine::Sprite> normalSprite;
    engine::Ref<engine::Sprite> disableSprite;
    bool isSound = true;
    // Marks close buttons in the layout; the button itself does not read it.
    bool isClose = false;
    bool hasAnim = true;
    engine::Vector3 originScale = engine::Vector3::one();

    engine::UIEvent<>& onClick() { return onClick_; }
    engine::UIEvent<>& onTouch() { return onTouch_; }

    bool Interactable() const { return interactable; }
    // Also swaps the image between the normal and the disabled sprite, when both are set.
    void SetInteractable(bool value);
    engine::Image* btnImg();
    // Within half a second of the last accepted click.
    bool blockInput() const;
    bool isDown() const { return isDown_; }
    // Keys may press it while a tap could (keys raise clicks from code, which always count).
    bool CanTakeFocus() const override;

    // A press and a release played by code: the animation, the touch event and the sound, but no click.
    void Click();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    bool Counts(const engine::PointerEventData& eventData) const;

    bool interactable = true;
    bool isDown_ = false;
    // Unscaled time of the last accepted click; far in the past at first.
    float realtimeSinceStartup = -1000;
    engine::Ref<engine::Image> btnImg_;
    engine::UIEvent<> onClick_;
    engine::UIEvent<> onTouch_;
};
