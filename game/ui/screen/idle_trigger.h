#pragma once

#include "engine/core/component.h"

// Starts the idle battle when the home screen has been left alone: no touch, no held pointer and no
// showing dialog for IdleDelay seconds of real time while its object (the home panel) is shown. It asks the
// game flow once per showing of the home screen (FlowNavigation::RequestIdle); leaving the home screen and
// coming back arms it again. A touch after the battle started does not stop it: only going into a level
// does.
class IdleTrigger : public engine::Component {
public:
    static constexpr float IdleDelay = 6.0f;

    // Real seconds without input so far; reset by any pointer event.
    float quietSeconds() const { return quiet_; }
    bool fired() const { return fired_; }

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }
    void OnEnable() override;
    void Update() override;

private:
    float quiet_ = 0;
    bool fired_ = false;
};
