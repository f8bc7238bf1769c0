#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event.h"

namespace Guides {

// A guide's hold on its target: the target gets a canvas of its own that draws (and takes touches) above
// the guide's layer, and its click is taken over: the listeners the layout bound are switched off and the
// guide's listener added. Release gives everything back. The click event belongs to the target's object,
// so a target destroyed meanwhile takes its event with it and nothing is touched.
class GuideLift {
public:
    static constexpr const char* SortingLayer = "UI";
    static constexpr int TargetSortOrder = 42;

    GuideLift() = default;
    GuideLift(const GuideLift&) = delete;
    GuideLift& operator=(const GuideLift&) = delete;

    // Lifts `target`; with a click event, `owner`'s `method` becomes its listener.
    template <class C>
    void Lift(engine::Transform& target, engine::UIEvent<>* click, C* owner, void (C::*method)()) {
        LiftTarget(target);
        if (!click) return;
        TakeClick(*click);
        click->AddListener(owner, method);
        release_ = [click, owner, method] { click->RemoveListener(owner, method); };
    }

    // Drops the guide's listener and the target's canvas, and switches the layout's listeners back on.
    // Afterwards, when `raiseClick` and the layout bound any, the click is raised once more, so that the
    // target's own action runs once, with the guide gone. Safe to call again.
    void Release(bool raiseClick);

    bool lifted() const { return static_cast<bool>(target_); }

private:
    void LiftTarget(engine::Transform& target);
    void TakeClick(engine::UIEvent<>& click);

    engine::Ref<engine::Transform> target_;
    engine::Ref<engine::Canvas> canvas_;
    // A canvas the target had before is set back to what it was, not removed.
    bool madeCanvas_ = false;
    bool hadOverride_ = false;
    std::string hadLayer_;
    int hadOrder_ = 0;
    engine::UIEvent<>* click_ = nullptr;
    std::vector<int> switchedOff_;
    std::function<void()> release_;
};

}  // namespace Guides
