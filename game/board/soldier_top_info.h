#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/config/records/soldier_data.h"

namespace Game {

// The small panel over a dragged stack: one star per level in the colour of the kind's tier, and an icon
// for what a release here would do (merge up or exchange). It lives on the game screen, which builds it;
// the board finds it there.
class SoldierTopInfo : public engine::Component {
public:
    // How far above the dragged stack the panel sits, in the interface camera's world units.
    static constexpr float RaiseY = 1.2f;

    engine::Ref<engine::Image> starTemplate;
    engine::Ref<engine::RectTransform> starContainer;
    engine::Ref<engine::Image> upgradeIcon;
    engine::Ref<engine::Image> exchangeIcon;
    // Stars made from the template so far, reused from drag to drag.
    std::vector<engine::Ref<engine::Image>> starList;

    // The game screen's panel (active or not), or null when there is no game screen.
    static SoldierTopInfo* Find();

    void Show(const SoldierData& soldierData, engine::Vector3 pos);
    void SetLevelStar(const SoldierData& soldierData);
    void ShowUpgrade(bool isUpgrade, bool isExchange);
    // `pos` is a point of the battlefield: seen through the main camera, it becomes the point of the
    // interface camera's world at the same place on the screen, and the panel goes there, raised.
    void SetPosition(engine::Vector3 pos);
    void Hide();

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
};

}  // namespace Game
