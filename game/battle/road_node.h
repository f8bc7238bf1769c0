#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/events/app_event.h"

// A road tile that wears the current chapter's arena: on ChangeRoadSkin its sprite "<arena>_<piece>" becomes
// the road sprite of the new arena with the same piece.
class RoadNode : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void ChangeSkin(Core::Events::AppEvent& event);

    // The sprite name for `arenaName` of a sprite named "<arena>_<piece>"; empty when the name has no
    // piece or already belongs to that arena.
    static std::string SkinnedName(std::string_view currentName, std::string_view arenaName);

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void Awake() override;
    void OnDestroy() override;
};

// Scenery and ground that follow the arena the same way, from their own atlas.
class ArenaPiece : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::string atlasPath;

    void ChangeSkin(Core::Events::AppEvent& event);

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void Awake() override;
    void OnDestroy() override;
};
