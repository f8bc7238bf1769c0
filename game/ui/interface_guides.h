#pragma once

#include <functional>
#include <vector>

#include "engine/core/game_object.h"

class GameUI;

// What the interface asks of the guides, which sit beside it (they point at the screen's buttons and the
// board's cells) and are provided to the run's services by the game's wiring. Without them no guide shows
// and the advice after a loss is the general one.
class InterfaceGuides {
public:
    virtual ~InterfaceGuides() = default;
    // The game screen's offer: the first guide that applies (play, recruit, merge), given this screen.
    virtual void OfferGuide(GameUI& screen) = 0;
    // Sets up the first of the level-end dialog's advice `cells` (a click on one calls `onChosen`) and
    // answers how many it filled.
    virtual int FillFailureAdvice(const std::vector<engine::GameObject*>& cells, const std::function<void()>& onChosen) = 0;
};
