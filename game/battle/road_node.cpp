/*
 * Swaps sprites when the ChangeRoadSkin event names a new arena. Both components subscribe in
 * Awake, unsubscribe in OnDestroy and share Reskin, which derives the new sprite name and applies
 * it if the lookup succeeds. They differ only in where they look: road tiles ask
 * SpriteAssetLoader, other pieces search the atlas at their own path.
 */
#include "game/battle/road_node.h"

#include "engine/core/log.h"
#include "game/battle/battle_sprites.h"
#include "game/battle/sprite_asset_loader.h"
#include "game/core/reg.h"

using Core::Events::AppEventType;

namespace {
// Applies the arena to a renderer; `lookup` finds a sprite by name.
template <class Lookup>
void Reskin(engine::SpriteRenderer* renderer, Core::Events::AppEvent& event, Lookup lookup) {
    // The current sprite's name is the only record of which piece this is, so a renderer without a
    // sprite cannot be reskinned.
    if (!renderer || !renderer->enabled() || !renderer->sprite()) return;
    const std::string arena = event.GetValue<std::string>();
    const std::string name = RoadNode::SkinnedName(renderer->sprite()->name(), arena);
    if (name.empty()) return;
    if (engine::Sprite* sprite = lookup(name)) {
        renderer->SetSprite(sprite);
    } else {
        // Keeps the old look rather than leaving a hole in the road.
        engine::Log::Warning("no sprite '" + name + "' for the arena '" + arena + "'");
    }
}
}  // namespace

std::string RoadNode::SkinnedName(std::string_view currentName, std::string_view arenaName) {
    const std::size_t first = currentName.find('_');
    if (first == std::string_view::npos) return {};
    if (currentName.substr(0, first) == arenaName) return {};
    const std::size_t second = currentName.find('_', first + 1);
    // Only the text between the first two underscores is kept: "forest_corner_2" for the arena
    // "desert" gives "desert_corner". A name without an underscore has already returned empty.
    const std::string_view piece = currentName.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    return std::string(arenaName) + "_" + std::string(piece);
}

void RoadNode::Awake() {
    Core::Reg::EventDispatcher().AddEventListener(AppEventType::ChangeRoadSkin,
                                                  {this, &RoadNode::ChangeSkin});
}

void RoadNode::OnDestroy() {
    // Names the same object and method as Awake did, so that the dispatcher does not keep a
    // listener for a destroyed tile.
    Core::Reg::EventDispatcher().RemoveEventListener(AppEventType::ChangeRoadSkin,
                                                     {this, &RoadNode::ChangeSkin});
}

void RoadNode::ChangeSkin(Core::Events::AppEvent& event) {
    Reskin(spriteRenderer.get(), event, [](const std::string& name) {
        SpriteAssetLoader* sprites = SpriteAssetLoader::Instance();
        // Without a loader the result is null, which Reskin treats like an unknown name: the old
        // sprite stays and a warning is logged.
        return sprites ? sprites->GetRoadSprite(name) : nullptr;
    });
}

void ArenaPiece::Awake() {
    Core::Reg::EventDispatcher().AddEventListener(AppEventType::ChangeRoadSkin,
                                                  {this, &ArenaPiece::ChangeSkin});
}

void ArenaPiece::OnDestroy() {
    Core::Reg::EventDispatcher().RemoveEventListener(AppEventType::ChangeRoadSkin,
                                                     {this, &ArenaPiece::ChangeSkin});
}

void ArenaPiece::ChangeSkin(Core::Events::AppEvent& event) {
    Reskin(spriteRenderer.get(), event,
           [this](const std::string& name) { return BattleSprites::Find(atlasPath, name); });
}
