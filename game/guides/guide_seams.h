#pragma once

class GameUI;

namespace Guides {

// Hooks the guides into the interface below them: the game screen's guide offer and the level-end
// dialog's advice cells. The game flow installs them with its other seams.
class GuideSeams {
public:
    static void Install();
    // The game screen's offer: the play guide, else the recruit guide, else the merge guide; at most one.
    static void OfferGuide(GameUI& screen);
};

}  // namespace Guides
