#pragma once

#include "engine/core/object.h"
#include "game/core/scriptable_singleton.h"
#include "game/economy/coins/earn_reward_coins.h"

// The asset that holds the small templates of the battle screen; its first use gives the kill popups
// their pool.
class MiscAssetLoader : public Core::ScriptableSingleton<MiscAssetLoader> {
public:
    engine::Ref<EarnRewardCoins> earnRewardCoins;

    void OnInit() override;
    void Init() override;

    // Registers the asset "Asset/MiscAssetLoader" and the templates it refers to.
    static void Register();
};
