#include "game/battle/soldier_status_bar.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/battle/battle_unit_data.h"
#include "game/battle/status_bars.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/camera_controller.h"
#include "game/state/prefs/game_options.h"

void SoldierStatusBar::Awake() {
    StatusBars::Get().Made();
}

void SoldierStatusBar::OnDestroy() {
    StatusBars::Get().Gone();
}

void SoldierStatusBar::OnEnable() {
    StatusBars::Get().Add(*this);
}

void SoldierStatusBar::OnDisable() {
    StatusBars::Get().Remove(*this);
}

void SoldierStatusBar::PrefetchParts() const {
    transform().Prefetch();
    if (slider_) slider_->Prefetch();
    if (trail_) {
        trail_->Prefetch();
        trail_->transform().Prefetch();
    }
}

void SoldierStatusBar::SetShown(bool shown) {
    slider_ = hpBar.get();
    trail_ = slider_ ? slider_->deepRenderer.get() : nullptr;
    shown_ = shown && slider_;
    if (slider_) slider_->gameObject().SetActive(shown);
}

void SoldierStatusBar::Setup(const BattleUnitData& data) {
    battleUnitData = &data;
    if (hpBar) hpBar->Setup(static_cast<float>(data.hp), static_cast<float>(data.hp));
    hidePending_ = false;
    SetShown(false);
    SetEnabled(false);  // nothing to do until the first hit
}

void SoldierStatusBar::ReduceHp(float v) {
    if (!hpBar) return;
    ShowHp();
    hpBar->UpdateSliderValue(hpBar->currentValue - v);
}

void SoldierStatusBar::ShowHp() {
    // The player may switch the aid between two hits: each showing takes the option as it is.
    if (hpBar && hpBar->spriteRenderer && aidFill) {
        engine::Sprite* fill = GameOptions::Instance()->IsColourAid() ? aidFill.get() : plainFill.get();
        if (hpBar->spriteRenderer->sprite() != fill) hpBar->spriteRenderer->SetSprite(fill);
    }
    SetEnabled(true);
    SetShown(true);
    FaceCamera();
    hideAt_ = engine::Time::timeAsDouble() + HideDelay;
    hidePending_ = true;
}

void SoldierStatusBar::Advance() {
    StatusSlider* slider = slider_;
    if (slider) slider->Tick(engine::Time::deltaTime());
    if (hidePending_ && engine::Time::timeAsDouble() >= hideAt_) {
        hidePending_ = false;
        SetShown(false);
    }
    // Only a shown bar needs turning; a bar is turned as soon as it shows.
    if (shown_) FaceCamera();
    // Hidden and still, the bar waits for the next hit without a call a frame: most enemies are not hit.
    if (!shown_ && !hidePending_ && !(slider && slider->trailing())) SetEnabled(false);
}

void SoldierStatusBar::FaceCamera() {
    CameraController* cameras = CameraController::InstanceIfAlive();
    if (!cameras || !cameras->mainCamera) return;
    engine::Transform& t = transform();
    const engine::Transform* parent = t.parent();
    const engine::Quaternion now[3] = {cameras->mainCamera->transform().rotation(),
                                       parent ? parent->rotation() : engine::Quaternion::identity(),
                                       t.localRotation()};
    if (std::equal(now, now + 3, turnedFor_)) return;
    t.SetRotation(now[0]);
    turnedFor_[0] = now[0];
    turnedFor_[1] = now[1];
    turnedFor_[2] = t.localRotation();
}
