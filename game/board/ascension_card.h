#pragma once

#include <functional>
#include <memory>

#include "game/config/records/soldier_data.h"

namespace Game {

// The card of a kind got by ascension for the first time: shown by the interface above the board, which
// the game's wiring provides to the run's services. Without it no card shows (and no light plays).
class AscensionCard {
public:
    virtual ~AscensionCard() = default;
    // Shows the card, with `onClosed` run when it is done.
    virtual void Show(std::shared_ptr<::SoldierData> soldier, std::function<void()> onClosed) = 0;
};

}  // namespace Game
