#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Game {

class SoldierPlaceHolder;
class TouchOperationDirector;

// The board's cursor for keyboard and pad play: a frame over one cell that the arrows move in the
// direction they point on the screen. It is the drag's second hand: picking up, carrying and dropping go
// through the same director operations as the pointer's (PickUp, CarryTo, Drop, PutBack), so a carry by
// keys merges, exchanges and moves exactly as a drag does. Hidden until a key asks for it; it then starts on
// the first occupied cell. It lives beside the director; the interface decides when it takes keys.
class BoardCursor : public engine::Component {
public:
    enum class Direction { Up, Down, Left, Right };

    engine::Ref<TouchOperationDirector> director;

    // The running cursor's board position, −1 while it is hidden or there is no board.
    static int Position();
    static BoardCursor* Current();

    int position() const { return position_; }
    bool carrying() const;

    // Shown (on the first occupied cell) if hidden; else to the nearest cell that way on the screen,
    // carrying the held stack along.
    void Move(Direction direction);
    // Picks the stack under the cursor up, or drops the one it carries; a hidden cursor shows first.
    void PickUpOrDrop();
    // The carried stack goes back where it was; false when nothing was carried.
    bool PutBack();
    // Hidden, anything carried put back (the pointer took over, or the home screen is left).
    void Hide();

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void Awake() override;
    void OnDisable() override { Hide(); }
    void OnDestroy() override;

private:
    void Show(int position);
    SoldierPlaceHolder* Cell(int position) const;
    int Neighbour(Direction direction) const;
    int position_ = -1;
};

}  // namespace Game
