#include "game/guides/guide_lift.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace Guides {

void GuideLift::LiftTarget(engine::Transform& target) {
    Release(false);
    target_ = &target;
    engine::GameObject& object = target.gameObject();
    engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
    madeCanvas_ = !canvas;
    if (canvas) {
        hadOverride_ = canvas->overrideSorting;
        hadLayer_ = canvas->sortingLayerName;
        hadOrder_ = canvas->sortingOrder;
    } else {
        canvas = object.AddComponent<engine::Canvas>();
    }
    // A nested canvas that overrides the sorting is a layer of its own, drawn and hit by its root's camera,
    // which is all a raycaster would add here.
    canvas->overrideSorting = true;
    canvas->sortingLayerName = SortingLayer;
    canvas->sortingOrder = TargetSortOrder;
    canvas_ = canvas;
}

void GuideLift::TakeClick(engine::UIEvent<>& click) {
    click_ = &click;
    switchedOff_.clear();
    for (int i = 0; i < click.GetPersistentEventCount(); ++i)
        if (click.GetPersistentListenerState(i)) {
            click.SetPersistentListenerState(i, false);
            switchedOff_.push_back(i);
        }
}

void GuideLift::Release(bool raiseClick) {
    if (!target_) {
        // The target went first, with its canvas and its click event.
        click_ = nullptr;
        release_ = nullptr;
        switchedOff_.clear();
        return;
    }
    if (engine::Canvas* canvas = canvas_.get()) {
        if (madeCanvas_) {
            engine::Destroy(canvas);
        } else {
            canvas->overrideSorting = hadOverride_;
            canvas->sortingLayerName = hadLayer_;
            canvas->sortingOrder = hadOrder_;
        }
    }
    canvas_ = nullptr;
    target_ = nullptr;
    engine::UIEvent<>* click = click_;
    click_ = nullptr;
    if (!click) return;
    if (release_) release_();
    release_ = nullptr;
    for (int i : switchedOff_)
        click->SetPersistentListenerState(i, true);
    switchedOff_.clear();
    if (raiseClick && click->GetPersistentEventCount() > 0) click->Invoke();
}

}  // namespace Guides
