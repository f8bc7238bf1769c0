#pragma once

#include <functional>
#include <memory>

#include "engine/math/vector3.h"
#include "game/config/records/soldier_data.h"

namespace Dialogs {

// Where a soldier collected from a card goes: the board's arrival flight, which the game flow provides to
// the run's services. Without it the card's close action runs at once.
class BoardArrival {
public:
    virtual ~BoardArrival() = default;
    // Flies `soldier` from a point of the interface camera's world onto the board, calling `onLanded` when
    // it lands; false when it could not start (no free cell).
    virtual bool ToBoard(std::shared_ptr<SoldierData> soldier, engine::Vector3 from, std::function<void()> onLanded) = 0;
};

}  // namespace Dialogs
