#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "game/core/scriptable_singleton.h"

// Sprite lookups for cards, the drag panel's stars, road tiles and dialog pictures. A name the atlas does
// not hold gives no sprite.
class SpriteAssetLoader : public Core::ScriptableSingleton<SpriteAssetLoader> {
public:
    engine::Ref<engine::SpriteAtlas> soldierHeads;
    engine::Ref<engine::SpriteAtlas> soldierTopStars;
    engine::Ref<engine::SpriteAtlas> roadSprites;
    engine::Ref<engine::SpriteAtlas> sharedAssetSprites;

    void OnInit() override;

    engine::Sprite* GetSoldierHead(std::string_view soldierName) const;
    // The star named by min(4, star).
    engine::Sprite* GetStar(int star) const;
    engine::Sprite* GetRoadSprite(std::string_view roadName) const;
    engine::Sprite* GetShardSprite(std::string_view spriteName) const;
};
