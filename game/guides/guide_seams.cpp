/*
 * Connects the interface's two guide requests to the managers that answer them. Advice flows from
 * the failure guide manager into the cells, and the guide offer runs through the guides in a fixed
 * order until one reports that it took its turn.
 */
#include "game/guides/guide_seams.h"

#include <algorithm>
#include <vector>

#include "game/guides/fail_guide_cell.h"
#include "game/guides/failure_guide_manager.h"
#include "game/guides/guide_manager.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/widgets/animated_button.h"

namespace Guides {

int GuideSeams::FillFailureAdvice(const std::vector<engine::GameObject*>& cells, const std::function<void()>& onChosen) {
    const std::vector<FailureGuideModel> models =
        FailureGuideManager::Instance()->GetGuideModels(static_cast<int>(cells.size()));
    // In the first chapter the advice comes back whole; the cells take it from the first piece on.
    const std::size_t count = std::min(models.size(), cells.size());
    // Three models for two cells fill both and drop the third; one model leaves the second cell
    // untouched, and the returned count tells the caller so.
    for (std::size_t i = 0; i < count; ++i)
        FailGuideCell::On(*cells[i]).Setup(models[i], onChosen);
    return static_cast<int>(count);
}

void GuideSeams::OfferGuide(GameUI& screen) {
    GuideManager* guides = GuideManager::Instance();
    AnimatedButton* play = screen.playButton.get();
    AnimatedButton* recruit = screen.recruitEntry.get();
    if (play && recruit) {
        if (guides->PlayGuide(&play->transform(), &play->onClick())) return;
        if (guides->RecruitGuide(&recruit->transform(), &recruit->onClick(), &play->transform(),
                                 &play->onClick()))
            return;
    }
    // Also reached when either button is absent, since this guide needs neither.
    guides->MergeGuide();
}

}  // namespace Guides
