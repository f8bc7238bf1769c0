#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/board/merge_dragable.h"

namespace Game {

class SoldierPlaceHolder;

// Reads the pointer once a frame and turns it into drags of board stacks: a press on an occupied cell
// picks its stack up, the figures follow the pointer over the ground, and the release over another cell
// merges or exchanges (over the starting cell or off the board it cancels). It does not look at the game
// state, so stacks can be rearranged during a battle too; a held stack stops fighting until it is let go.
// One lives in the game scene.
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
    void EndDrag();
};

}  // namespace Game
