/*
 * Tells scenery names from others and fetches battle sprites by atlas path and sprite name. Find
 * goes through Atlas, so a missing atlas and a missing sprite both end in null and a warning,
 * whose suffix tells the two apart.
 */
#include "game/battle/battle_sprites.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"

namespace BattleSprites {

bool IsSceneryPiece(std::string_view piece) {
    return piece == "Tree" || piece == "Rock" || piece == "Bush" || piece == "Decor";
}

engine::SpriteAtlas* Atlas(std::string_view path) {
    return engine::Resources::LoadAsset<engine::SpriteAtlas>(path);
}

engine::Sprite* Find(std::string_view path, std::string_view name) {
    engine::SpriteAtlas* atlas = Atlas(path);
    engine::Sprite* sprite = atlas ? atlas->GetSprite(name) : nullptr;
    if (!sprite)
        engine::Log::Warning("no sprite '" + std::string(name) + "' in " + std::string(path) +
                             (atlas ? "" : " (the atlas is not registered)"));
    return sprite;
}

}  // namespace BattleSprites
