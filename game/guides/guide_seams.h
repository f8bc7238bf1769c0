#pragma once

#include "game/ui/interface_guides.h"

namespace Guides {

// The guides as the interface below them asks for them: the game screen's guide offer and the level-end
// dialog's advice cells. The game's wiring provides it to each run.
class GuideSeams : public InterfaceGuides {
public:
    // The play guide, else the recruit guide, else the merge guide; at most one.
    void OfferGuide(GameUI& screen) override;
    int FillFailureAdvice(const std::vector<engine::GameObject*>& cells, const std::function<void()>& onChosen) override;
};

}  // namespace Guides
