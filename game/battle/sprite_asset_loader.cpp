/*
 * Fetches four sprite atlases once in OnInit and answers lookups by name from them. The getters
 * share one helper, so an atlas that is not set gives null just as an unknown name does.
 */
#include "game/battle/sprite_asset_loader.h"

#include <algorithm>
#include <string>

#include "game/battle/battle_sprites.h"

namespace {
engine::Sprite* Get(const engine::Ref<engine::SpriteAtlas>& atlas, std::string_view name) {
    return atlas ? atlas->GetSprite(name) : nullptr;
}
}  // namespace

void SpriteAssetLoader::OnInit() {
    soldierHeads = BattleSprites::Atlas(BattleSprites::Heads);
    soldierTopStars = BattleSprites::Atlas(BattleSprites::Stars);
    roadSprites = BattleSprites::Atlas(BattleSprites::Ground);
    sharedAssetSprites = BattleSprites::Atlas(BattleSprites::Shared);
}

engine::Sprite* SpriteAssetLoader::GetSoldierHead(std::string_view soldierName) const {
    return Get(soldierHeads, soldierName);
}

engine::Sprite* SpriteAssetLoader::GetStar(int star) const {
    // Star 2 looks up "2", while 4 and above share "4". There is no lower limit, so 0 looks up
    // "0".
    return Get(soldierTopStars, std::to_string(std::min(4, star)));
}

engine::Sprite* SpriteAssetLoader::GetRoadSprite(std::string_view roadName) const {
    return Get(roadSprites, roadName);
}

engine::Sprite* SpriteAssetLoader::GetShardSprite(std::string_view spriteName) const {
    return Get(sharedAssetSprites, spriteName);
}
