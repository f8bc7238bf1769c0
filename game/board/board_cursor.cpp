/*
 * Keeps one highlighted board position, which arrow input moves and on which the director's
 * pick-up, carry and drop act. The position is an index into the live battlefield's cell list and
 * is looked up again at each use, so no cell pointer is held between calls. Show is where the
 * position and its mark change; Move and Hide both end there. Whether a stack is being carried is
 * not stored here but read from the director.
 */
#include "game/board/board_cursor.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/board/battlefield.h"
#include "game/board/soldier_place_holder.h"
#include "game/board/touch_operation_director.h"
#include "game/core/camera_controller.h"

namespace Game {
namespace {
engine::Ref<BoardCursor> current;

const std::vector<SoldierPlaceHolder*>* Cells() {
    Battle::Battlefield* field = Battle::Battlefield::InstanceIfAlive();
    return field ? &field->GetPlaceHolders() : nullptr;
}

bool OnScreen(const SoldierPlaceHolder& cell, engine::Vector2& at) {
    CameraController* cameras = CameraController::InstanceIfAlive();
    if (!cameras || !cameras->mainCamera) return false;
    const engine::Vector3 p = cameras->mainCamera->WorldToScreenPoint(cell.transform().position());
    at = {p.x, p.y};
    return true;
}
}  // namespace

void BoardCursor::Awake() { current = this; }

void BoardCursor::OnDestroy() {
    // A cursor that woke later may already hold the slot, so only the holder clears it.
    if (current.get() == this) current = nullptr;
}

BoardCursor* BoardCursor::Current() { return current.get(); }

int BoardCursor::Position() {
    const BoardCursor* cursor = current.get();
    return cursor ? cursor->position_ : -1;
}

// A drag by the pointer answers false here, so Move does not pull it along and PutBack leaves it
// alone.
bool BoardCursor::carrying() const {
    const TouchOperationDirector* d = director.get();
    return d && d->isDraging && d->hand == TouchOperationDirector::Hand::Keys;
}

// Both −1 and a position past the end of the present list give null, which is why callers test the
// cell and not just the number.
SoldierPlaceHolder* BoardCursor::Cell(int position) const {
    const auto* cells = Cells();
    if (!cells || position < 0 || position >= static_cast<int>(cells->size())) return nullptr;
    return (*cells)[static_cast<std::size_t>(position)];
}

void BoardCursor::Show(int position) {
    // The old mark goes off before position_ changes, because position_ is what finds it.
    if (SoldierPlaceHolder* old = Cell(position_); old && old->cursorMark) old->cursorMark->SetActive(false);
    position_ = Cell(position) ? position : -1;
    if (SoldierPlaceHolder* cell = Cell(position_); cell && cell->cursorMark) cell->cursorMark->SetActive(true);
}

void BoardCursor::Move(Direction direction) {
    // A hidden cursor only appears on this press; the direction is ignored. If every cell is empty
    // it appears on cell 0.
    if (position_ < 0 || !Cell(position_)) {
        const auto* cells = Cells();
        if (!cells || cells->empty()) return;
        int first = 0;
        for (std::size_t i = 0; i < cells->size(); ++i)
            if ((*cells)[i] && !(*cells)[i]->IsEmpty()) {
                first = static_cast<int>(i);
                break;
            }
        return Show(first);
    }
    const int next = Neighbour(direction);
    if (next < 0) return;
    Show(next);
    if (carrying()) director->CarryTo(Cell(next)->transform().position());
}

void BoardCursor::PickUpOrDrop() {
    TouchOperationDirector* d = director.get();
    if (!d) return;
    if (position_ < 0 || !Cell(position_)) {
        // Any direction would do, since a hidden cursor does not step. It stays hidden when there
        // are no cells.
        Move(Direction::Up);
        if (position_ < 0) return;
    }
    if (carrying()) return d->Drop();
    d->PickUp(Cell(position_), TouchOperationDirector::Hand::Keys);
}

bool BoardCursor::PutBack() {
    if (!carrying()) return false;
    director->PutBack();
    return true;
}

void BoardCursor::Hide() {
    PutBack();
    Show(-1);
}

// The cell whose middle on the screen lies nearest that way, within 60 degrees of it; nearly straight
// ahead wins over a nearer one off to the side.
int BoardCursor::Neighbour(Direction direction) const {
    const auto* cells = Cells();
    const SoldierPlaceHolder* from = Cell(position_);
    engine::Vector2 start;
    if (!cells || !from || !OnScreen(*from, start)) return -1;
    const engine::Vector2 way = direction == Direction::Up     ? engine::Vector2{0, 1}
                                : direction == Direction::Down ? engine::Vector2{0, -1}
                                : direction == Direction::Left ? engine::Vector2{-1, 0}
                                                               : engine::Vector2{1, 0};
    int best = -1;
    float bestScore = 0;
    for (std::size_t i = 0; i < cells->size(); ++i) {
        const SoldierPlaceHolder* cell = (*cells)[i];
        engine::Vector2 at;
        if (!cell || cell == from || !OnScreen(*cell, at)) continue;
        const engine::Vector2 d = at - start;
        // `way` has length 1, so these are the screen distances ahead and to the side.
        const float along = d.x * way.x + d.y * way.y;
        const float across = std::fabs(d.x * way.y - d.y * way.x);
        // The factor 1.8 is about the tangent of 61 degrees.
        if (along <= 0 || across > along * 1.8f) continue;
        // A cell 100 ahead scores 100, while one 60 ahead and 30 aside scores 60 + 90 = 150 and
        // loses.
        const float score = along + across * 3;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

}  // namespace Game
