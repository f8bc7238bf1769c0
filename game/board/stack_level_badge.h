#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace Game {

// A stack's level drawn on its cell, in the style of the drag's star badge: one star per level in the
// colour of the kind's tier on a small dark plate, facing the viewer at the cell's front edge, over the
// figures. It shows the cell's stack while the player's "Show stack levels" option is on; an empty cell
// shows none.
class StackLevelBadge : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> plate;

    // The badge of a new cell, made under it.
    static StackLevelBadge* Build(engine::GameObject& cell);
    // Shows the cell's stack as it is now (or nothing).
    void Refresh();
    // Every badge again, after the option changed.
    static void RefreshAll();

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
};

}  // namespace Game
