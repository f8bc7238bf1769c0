/*
 * Fills a run's service container with one new object for each interface that the lower libraries
 * call upwards. Two small adapters defined here turn plain functions into such objects; the rest
 * come from the flow, interface, guide and player-state code. Each object is handed over as a
 * unique_ptr, so the container owns it.
 */
#include "game/flow/game_wiring.h"

#include <memory>
#include <string>

#include "game/config/db/content_checker.h"
#include "game/config/progression/all_rewards_calculator.h"
#include "game/content/content_check.h"
#include "game/core/services.h"
#include "game/economy/rewards_manager.h"
#include "game/flow/flow_services.h"
#include "game/guides/guide_seams.h"
#include "game/state/player_analytics_info.h"
#include "game/ui/board_interface.h"

namespace {
// The economy's and the content's answers are plain functions of theirs; these only give them the shape
// the lower libraries ask for.
class EconomyRewardsSum : public AllRewardsCalculator {
public:
    // Both arguments pass through unchanged, so the level jump uses the same sum as the economy.
    int AllRewardsAtLevel(int levelId, float extraRewardPercent) override {
        return RewardsManager::CalculateAllRewardsAtLevel(levelId, extraRewardPercent);
    }
};

class ResourcesCheck : public ContentChecker {
public:
    std::string Problems() override { return Content::CheckResourcesReport(); }
};
}  // namespace

void WireGame(Core::Services& services) {
    // The type in angle brackets is the interface callers ask for, the one in make_unique its
    // implementation. Naming the implementation in both places would register it under a type
    // nobody looks up.
    services.Provide<FlowNavigation>(std::make_unique<SceneFlowNavigation>());
    services.Provide<SaveCopies>(std::make_unique<SaveCopyService>());
    services.Provide<Dialogs::BoardArrival>(std::make_unique<BoardArrivalFlight>());
    services.Provide<Game::AscensionCard>(std::make_unique<BoardInterface>());
    services.Provide<InterfaceGuides>(std::make_unique<Guides::GuideSeams>());
    services.Provide<AnalyticsBasicInfo>(std::make_unique<PlayerAnalyticsInfo>());
    services.Provide<AllRewardsCalculator>(std::make_unique<EconomyRewardsSum>());
    services.Provide<ContentChecker>(std::make_unique<ResourcesCheck>());
}
