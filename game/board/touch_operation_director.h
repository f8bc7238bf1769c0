#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/board/merge_dragable.h"

namespace Game {

class SoldierPlaceHolder;

// Drags of board stacks. A drag has one hand, which makes it through the same four operations: pick up,
// carry to a ground point, drop, put back. The pointer is one hand (read here once a frame): a press on an
// occupied cell picks its stack up, the figures follow the pointer over the ground, and the release over
// another cell merges or exchanges (over the starting cell or off the board it cancels). The board cursor's
// keys are the other (BoardCursor). It does not look at the game state, so stacks can be rearranged during
// a battle too; a held stack stops fighting until it is let go. One lives in the game scene.
class TouchOperationDirector : public engine::Component {
public:
    // Pointer movements up to this many pixels from the last position acted on are ignored.
    static constexpr float DragThreshold = 10;
    // A ground point belongs to the nearest cell when it is at most this far from it (√0.5).
    static constexpr float CellReach = 0.70710677f;

    // The dragged cell; absent between drags.
    engine::Ref<SoldierPlaceHolder> source;
    // The cell under the pointer during a drag (the source at the start); absent off the board.
    engine::Ref<SoldierPlaceHolder> target;
    // The last pointer position acted on, in screen pixels.
    engine::Vector2 mousePosition;
    bool isDraging = false;

    // Who makes the drag in progress; a drag ends only by its own hand.
    enum class Hand { None, Pointer, Keys };
    Hand hand = Hand::None;

    // Picks up the cell's stack (highlighted, the cells that could take it lit); false, changing nothing,
    // when a drag is already in progress or the cell has nothing to drag.
    bool PickUp(SoldierPlaceHolder* cell, Hand by);
    // The held stack follows to a ground point; the cell there, if any, becomes the target.
    void CarryTo(engine::Vector3 point);
    // Lets go over the target: merge, exchange (a move onto an empty cell) or, over the source or no cell,
    // back into place.
    void Drop();
    // Lets go without a target: the stack goes back where it was.
    void PutBack();

    // The board cell of the current battlefield under a ground point, or null.
    static SoldierPlaceHolder* CalculateDragTargetHolder(engine::Vector3 point);

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }
    void Update() override;
    // A drag cut short (the director switched off or destroyed) still ends, as a cancel.
    void OnDisable() override;

private:
    void StartDrag();
    void UpdateDrag();
};

}  // namespace Game
