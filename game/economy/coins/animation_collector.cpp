/*
 * Filters paid rewards and passes what remains to CoinCollectionAnim, which does the flying;
 * nothing here changes a balance.
 */
#include "game/economy/coins/animation_collector.h"

#include "game/core/services.h"
#include "game/economy/coins/coin_screen.h"
#include "game/economy/coins/coin_collection_anim.h"
#include "game/state/prefs/store_item_keys.h"

void AnimationCollector::CollectCurrency(CurrencyType currencyType, int count, engine::Vector3 from,
                                         engine::Vector3 to, std::function<void()>) {
    if (count <= 0) return;
    if (currencyType != CurrencyType::Coins && currencyType != CurrencyType::Gems) return;
    // Only coins and gems get this far, so "not gems" means coins.
    CoinCollectionAnim::Show(currencyType != CurrencyType::Gems, count, from, to);
}

void AnimationCollector::Collect(const RewardContent& content, std::function<void()>) {
    if (content.rewardItemId != StoreItemKeys::Coins || content.rewardItemNum <= 0) return;
    CoinScreen* screen = Core::Services::Get<CoinScreen>();
    // Without a coin screen the coins still fly, to the world origin.
    const engine::Vector3 to = screen ? screen->CoinsLandAt() : engine::Vector3::zero();
    CoinCollectionAnim::Show(true, content.rewardItemNum, engine::Vector3::zero(), to);
}

void AnimationCollector::Collect(const std::vector<RewardContent>& contexts, std::function<void()>) {
    // Each reward is filtered on its own and starts its own flight, all at once.
    for (const RewardContent& c : contexts) Collect(c);
}
