#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace Guides {

// The guide hand's two moments: its press animation calls onAnimClickDown when the finger touches and
// onAnimClickUp when it has lifted (animation events by those names), and the drag guide hangs its moves
// on them.
class GuideHand : public engine::Component {
public:
    static constexpr const char* ClickDownEvent = "onAnimClickDown";
    static constexpr const char* ClickUpEvent = "onAnimClickUp";

    std::function<void()> OnHandClickDown;
    std::function<void()> OnHandClickUp;

    void onAnimClickDown();
    void onAnimClickUp();

    bool ReceiveMessage(const std::string& method, const std::string& argument) override;

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
};

}  // namespace Guides
