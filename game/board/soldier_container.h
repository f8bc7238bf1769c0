#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

class BattleSoldier;

namespace Game {

// The movable holder of a cell's figures, with the flat circle that shows their attack range. An exchange
// swaps holders between cells, figures and all.
class SoldierContainer : public engine::Component {
public:
    engine::Ref<engine::Transform> rangeCircle;
    // The circle's scale for an attack range of 1.
    float baseCircleSize = 1.58f;

    void SetRangeCircle(const BattleSoldier& unit);
    void ShowRangeCircle(bool show);

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
};

// The small camera-facing label of a cell ("Lv.3"). The board never fills it; it stays hidden.
class PlaceHolderStatusBar : public engine::Component {
public:
    engine::Ref<engine::Component> levelTxt;  // a TextMesh
    engine::Ref<engine::Transform> upgradeIcon;
    engine::Ref<engine::Transform> ownTransform;
    engine::Ref<engine::Transform> mainCameraTransform;

    void Setup(int level) { SetContent(level); }
    void SetContent(int level);
    void ShowUpgrade();
    void HideUpgrade();

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::Start | engine::FrameHook::Update; }
    void Start() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace Game
