#pragma once

#include "engine/core/component.h"

// The desktop window's keys, in every scene: F11 and Alt+Enter switch between the window and the full
// screen, remembered like the settings' switch. At start the window takes the stored choice.
class WindowKeys : public engine::Component {
public:
    static constexpr const char* ObjectName = "WindowKeys";

protected:
    void Awake() override;
    void Update() override;
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }
};
