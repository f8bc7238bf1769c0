#pragma once

#include <cstdint>

#include "engine/math/vector3.h"

namespace Game {

enum class DragResult : std::int32_t { Cancel = 0, Merge = 1, Exchange = 2 };

// What the pointer drag asks of the things it picks up and drops onto (board cells).
class IMergeDragable {
public:
    virtual ~IMergeDragable() = default;
    virtual bool CanDrag() = 0;
    // Whether `src` can be merged into this one.
    virtual bool CanMerged(IMergeDragable* src) = 0;
    // The pointer entered this object; `src` is the dragged object (absent when this one is picked up).
    virtual void OnIMouseEnter(IMergeDragable* src = nullptr, bool canMerged = false) = 0;
    virtual void OnIMouseExit(IMergeDragable* src = nullptr) = 0;
    // The dragged object follows the pointer to this world position.
    virtual void OnIMouseDrag(engine::Vector3 position) = 0;
    virtual void CreateDragObject() = 0;
    virtual void OnDragRelease(DragResult dragResult, IMergeDragable* src) = 0;
    // The drag of this object ended (before the result is delivered).
    virtual void OperationEnd() = 0;
};

}  // namespace Game
