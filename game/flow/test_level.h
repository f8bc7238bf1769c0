#pragma once

#include "engine/core/component.h"

// A developer's shortcut, never shown to players (its object switches itself off when made): jumps to
// level 5 with the rewards of the levels before it and 25 % extra, turns every coin into an army by the
// recruit-and-merge simulation, spends what is left, and goes home. Reached with --test-level.
class TestLevel : public engine::Component {
public:
    static constexpr int JumpLevel = 5;
    static constexpr float ExtraRewardPercent = 0.25f;

    void OnTestLevel();
    // The main scene's control, found even though its object is inactive; null outside "Main".
    static TestLevel* Find();

protected:
    void Awake() override;
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
};
