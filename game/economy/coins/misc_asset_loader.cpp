/*
 * Connects the popup template with its object pool: Register makes the template and the asset
 * known, and Init, reached through OnInit, loads the template if the reference is empty and hands
 * it to the pool.
 */
#include "game/economy/coins/misc_asset_loader.h"

#include <memory>

#include "engine/core/resources.h"
#include "game/foundation/drovane/simple_object_pool.h"

void MiscAssetLoader::Register() {
    EarnRewardCoins::RegisterTemplate();
    engine::Resources::RegisterAsset("Asset/MiscAssetLoader", [] {
        auto loader = std::make_unique<MiscAssetLoader>();
        loader->earnRewardCoins = engine::Resources::Load<EarnRewardCoins>(EarnRewardCoins::Template);
        return loader;
    });
}

void MiscAssetLoader::OnInit() { Init(); }

void MiscAssetLoader::Init() {
    if (!earnRewardCoins) earnRewardCoins = engine::Resources::Load<EarnRewardCoins>(EarnRewardCoins::Template);
    // The check lets Init run again without adding a second template.
    if (!Drovane::SimpleObjectPool<EarnRewardCoins>::HasObjectTemplate())
        Drovane::SimpleObjectPool<EarnRewardCoins>::AddObjectTemplate(earnRewardCoins.get());
}
