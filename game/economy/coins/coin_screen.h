#pragma once

#include "engine/math/vector3.h"

// The screen around the coin counter, which sits above the coins' layer (the game screen provides it to
// the run's services while it lives). Without it coins fly to the world origin and a click on the counter
// does nothing.
class CoinScreen {
public:
    virtual ~CoinScreen() = default;
    // Where reward coins land: the coin counter, in the interface camera's world.
    virtual engine::Vector3 CoinsLandAt() = 0;
    // A click on the counter: the dialogs closed and the shop opened.
    virtual void OpenShop() = 0;
};
