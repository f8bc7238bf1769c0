#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui_event.h"
#include "game/ui/dialogs/dialog.h"

namespace Guides {

// A guide that points at a target.
class CommonGuideDialogContext : public Dialogs::DialogContext {
public:
    engine::Ref<engine::Transform> GuideTrs;
    // The target's click, which the guide takes over while it shows; absent for a target without one. It
    // belongs to the target's object.
    engine::UIEvent<>* ClickEvent = nullptr;
    // Empty hides the text box.
    std::string GuideText;
    // Runs when the target is clicked through the guide.
    Dialogs::Action OnCloseAction;
    float TimeScale = 1;
    float offset_X = 0;  // kept for callers; the placement does not use it
    float offset_Y = 400;
    float HandAngleZ = 90;
    float HandAngleY = 0;
};

// A guide whose hand drags from one point to another (in the interface camera's world).
class DragGuideDialogContext : public CommonGuideDialogContext {
public:
    engine::Vector3 from;
    engine::Vector3 to;
    Dialogs::Action onHandClickDown;
    Dialogs::Action onHandClickUp;
};

}  // namespace Guides
