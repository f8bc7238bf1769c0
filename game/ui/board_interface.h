#pragma once

#include <functional>
#include <memory>

#include "game/board/ascension_card.h"

// Connects the board to the interface above it: the first-ascension card of a merge ("New Ascension!",
// then the cell's ascension light when the card is done). The game's wiring provides it to each run.
class BoardInterface : public Game::AscensionCard {
public:
    void Show(std::shared_ptr<SoldierData> soldier, std::function<void()> onClosed) override;
};
