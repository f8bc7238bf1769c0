/*
 * A click goes through SetIsOn first, so onChanged finds the new state stored and drawn, and may
 * set it back without recursion.
 */
#include "game/ui/widgets/option_toggle.h"

#include "game/ui/ui_kit.h"

void OptionToggle::SetIsOn(bool value) {
    isOn_ = value;
    if (engine::Image* t = track.get()) t->SetSprite(UiKit::Atlas, value ? "ButtonGreen" : "ButtonGrey");
    if (engine::RectTransform* k = knob.get()) k->SetAnchoredPosition({value ? KnobTravel : -KnobTravel, 4});
}

void OptionToggle::OnClick() {
    SetIsOn(!isOn_);
    if (onChanged) onChanged(isOn_);
}
