/*
 * Runs one drag at a time as a small state held in source, target, hand and isDraging. Update
 * turns pointer presses, moves and releases into PickUp, CarryTo and Drop, and leaves a drag made
 * by another hand alone. Cells follow it through their enter, drag and exit calls, and Drop passes
 * the outcome to a single receiving cell.
 */
#include "game/board/touch_operation_director.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/board/battlefield.h"
#include "game/board/game_helper.h"
#include "game/board/soldier_place_holder.h"

namespace Game {

// Scans every cell and keeps the closest, the earlier one on a tie, then applies the reach: a
// point 0.6 from its nearest cell finds it, one 0.8 away gets null.
SoldierPlaceHolder* TouchOperationDirector::CalculateDragTargetHolder(engine::Vector3 point) {
    Battle::Battlefield* field = Battle::Battlefield::InstanceIfAlive();
    if (!field) return nullptr;
    SoldierPlaceHolder* nearest = nullptr;
    float best = 0;
    for (SoldierPlaceHolder* cell : field->GetPlaceHolders()) {
        if (!cell) continue;
        const float d = engine::Vector3::Distance(cell->transform().position(), point);
        if (!nearest || d < best) {
            nearest = cell;
            best = d;
        }
    }
    return nearest && best <= CellReach ? nearest : nullptr;
}

void TouchOperationDirector::Update() {
    if (engine::Input::GetMouseButtonDown() && !isDraging) {
        // Recorded before the pick-up, because UpdateDrag runs in this same frame and must measure
        // from the press.
        mousePosition = engine::Input::mousePosition();
        StartDrag();
    }
    if (!isDraging || hand != Hand::Pointer) return;
    // Any frame without the pointer held ends the drag, so a release the game did not see (lost focus, a
    // frame skipped) cannot leave a stack hanging in the air, out of the fight.
    if (engine::Input::GetMouseButton()) {
        UpdateDrag();
    } else {
        Drop();
    }
}

void TouchOperationDirector::OnDisable() { PutBack(); }

void TouchOperationDirector::StartDrag() {
    engine::Vector3 point;
    if (!GameHelper::TryGetMouseRayPosition(point)) return;
    PickUp(CalculateDragTargetHolder(point), Hand::Pointer);
}

bool TouchOperationDirector::PickUp(SoldierPlaceHolder* cell, Hand by) {
    if (isDraging || !cell || !cell->CanDrag()) return false;
    source = cell;
    cell->OnIMouseEnter(nullptr, false);
    cell->CreateDragObject();
    isDraging = true;
    hand = by;
    // Starting on the source makes a drop without any carry a cancel.
    target = cell;
    return true;
}

void TouchOperationDirector::UpdateDrag() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    if ((pointer - mousePosition).magnitude() <= DragThreshold) return;
    // Slow movement adds up: at 4 pixels a frame the stack first moves on the third frame, at 12.
    mousePosition = pointer;
    engine::Vector3 point;
    if (!GameHelper::TryGetMouseRayPosition(point)) return;
    CarryTo(point);
}

void TouchOperationDirector::CarryTo(engine::Vector3 point) {
    SoldierPlaceHolder* dragged = source.get();
    if (!isDraging || !dragged) return;
    dragged->OnIMouseDrag(point);
    SoldierPlaceHolder* under = CalculateDragTargetHolder(point);
    if (under == target.get()) return;
    // The source gets no exit when the target leaves it; Drop sends that one.
    if (SoldierPlaceHolder* old = target.get(); old && old != dragged) old->OnIMouseExit(dragged);
    target = under;
    if (under) under->OnIMouseEnter(dragged, under->CanMerged(dragged));
}

void TouchOperationDirector::PutBack() {
    if (!isDraging) return;
    target = nullptr;
    Drop();
}

void TouchOperationDirector::Drop() {
    if (!isDraging) return;
    // Cleared before any cell is called, so a Drop or PutBack reached from a cell's handler
    // returns at once.
    isDraging = false;
    hand = Hand::None;
    SoldierPlaceHolder* dragged = source.get();
    SoldierPlaceHolder* over = target.get();
    if (!dragged) {
        source = nullptr;
        target = nullptr;
        return;
    }
    dragged->OnIMouseExit(nullptr);
    if (over) over->OnIMouseExit(nullptr);
    dragged->OperationEnd();
    // Cancel goes to the source itself; only a different target cell replaces both receiver and
    // result.
    IMergeDragable* receiver = dragged;
    DragResult result = DragResult::Cancel;
    if (over && over != dragged) {
        receiver = over;
        result = over->CanMerged(dragged) ? DragResult::Merge : DragResult::Exchange;
    }
    receiver->OnDragRelease(result, dragged);
    source = nullptr;
    target = nullptr;
}

}  // namespace Game
