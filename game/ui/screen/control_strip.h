#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"

// The battle's speed toggle. It unlocks with chapter 2; the choice is kept in the plain preference store
// ("speed_up_on", 1 when sped up) and applied at every battle start.
class ControlStrip : public engine::Component {
public:
    static constexpr int speedUpUnlockChapter = 2;
    static constexpr const char* SpeedUpKey = "speed_up_on";

    engine::Ref<engine::GameObject> speedUpOn;
    engine::Ref<engine::GameObject> speedUpOff;
    bool isSpeedUp = false;

    bool SpeedUpEnable() const;
    void Refresh();
    void SetSpeedUpButton();
    void OnSpeedUpClickEvent();

protected:
    void Awake() override;
};
