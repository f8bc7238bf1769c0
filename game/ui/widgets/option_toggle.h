#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// An on/off switch on a button: a green track with the knob to the right when on, a grey one with the knob
// to the left when off. A click flips it and tells `onChanged`; SetIsOn only shows a value.
class OptionToggle : public engine::Component {
public:
    static constexpr float KnobTravel = 40;

    engine::Ref<engine::Image> track;
    engine::Ref<engine::RectTransform> knob;
    std::function<void(bool isOn)> onChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void OnClick();

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }

private:
    bool isOn_ = false;
};
