#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/render/sprite.h"
#include "game/battle/status_slider.h"

class BattleUnitData;

// The hit-point bar over a unit: hidden when the unit is set up, shown on every hit and hidden again 2.5
// seconds (scaled time) after the last one. It always faces the viewer, and moves its bar's trailing fill.
// While hidden with nothing moving it is disabled, so that it costs no call a frame: StatusBars advances the
// enabled ones.
class SoldierStatusBar : public engine::Component {
public:
    static constexpr float HideDelay = 2.5f;

    engine::Ref<StatusSlider> hpBar;
    // The fill as the colours tell it, and the one the colour-blind aid shows instead (a foe's is striped).
    engine::Ref<engine::Sprite> plainFill;
    engine::Ref<engine::Sprite> aidFill;
    const BattleUnitData* battleUnitData = nullptr;

    void Setup(const BattleUnitData& battleUnitData);
    void ReduceHp(float v);
    void ShowHp();
    // Whether the auto-hide is counting down.
    bool hideRunning() const { return hidePending_; }

    // One frame of a shown or moving bar: moves the trailing fill, hides the bar when its time is up and
    // turns it to the camera. `StatusBars` calls it for every enabled bar after the hits of the frame (fixed
    // step and animation events), as a tween would be advanced.
    void Advance();
    // Asks the processor for what Advance reads beyond this object (see StatusBars).
    void PrefetchParts() const;

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class StatusBars;
    int slot_ = -1;  // in StatusBars, while enabled
    void SetShown(bool shown);
    void FaceCamera();
    // The auto-hide wait, with the timing of a scaled wait started at the hit. Kept as a deadline rather
    // than a frame routine: hits come many times a second and a routine per hit would allocate its frame.
    double hideAt_ = 0;
    bool hidePending_ = false;
    // hpBar as it was when last shown or hidden (the bar is one of the unit's own objects and lives as long as
    // it), and whether it is shown: kept here, as the bar's objects are cold in the cache between hits.
    StatusSlider* slider_ = nullptr;
    engine::SpriteRenderer* trail_ = nullptr;  // the slider's trailing fill, which every moving frame resizes
    bool shown_ = false;
    // What the bar was last turned for: it turns again only when the camera or the unit has turned.
    engine::Quaternion turnedFor_[3];
};
