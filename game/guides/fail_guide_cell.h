#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/guides/failure_guide_manager.h"

namespace Guides {

// One advice cell of the level-end dialog after a loss: the advice's words and its picture on a button;
// a tap runs the cell's action.
class FailGuideCell : public engine::Component {
public:
    engine::Ref<engine::Text> guideContext;
    // The picture of the kind of advice (the layout's "Icon" image), changed with the advice.
    engine::Ref<engine::Image> icon;
    std::function<void()> onClickEvent;

    // The cell component of a layout cell: a button holding a text and an "Icon" image. Made and bound to
    // the button's click the first time.
    static FailGuideCell& On(engine::GameObject& cell);

    void Setup(const FailureGuideModel& model, std::function<void()> onClick);
    void OnClickEvent();

    // The interface sprite that pictures a kind of advice.
    static const char* IconOf(FailureGuideType type);

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
};

}  // namespace Guides
