#include "game/battle/soldier_status_bar.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/battle/battle_unit_data.h"
#include "game/core/camera_controller.h"

void SoldierStatusBar::SetShown(bool shown) {
    if (hpBar) hpBar->gameObject().SetActive(shown);
}

void SoldierStatusBar::Setup(const BattleUnitData& data) {
    battleUnitData = &data;
    if (hpBar) hpBar->Setup(static_cast<float>(data.hp), static_cast<float>(data.hp));
    hidePending_ = false;
    SetShown(false);
}

void SoldierStatusBar::ReduceHp(float v) {
    if (!hpBar) return;
    ShowHp();
    hpBar->UpdateSliderValue(hpBar->currentValue - v);
}

void SoldierStatusBar::ShowHp() {
    SetShown(true);
    FaceCamera();
    hideAt_ = engine::Time::timeAsDouble() + HideDelay;
    hidePending_ = true;
}

void SoldierStatusBar::LateUpdate() {
    if (hpBar) hpBar->Tick(engine::Time::deltaTime());
    if (hidePending_ && engine::Time::timeAsDouble() >= hideAt_) {
        hidePending_ = false;
        SetShown(false);
    }
    // Only a shown bar needs turning; a bar is turned as soon as it shows.
    if (hpBar && hpBar->gameObject().activeSelf()) FaceCamera();
}

void SoldierStatusBar::FaceCamera() {
    if (CameraController* cameras = CameraController::InstanceIfAlive(); cameras && cameras->mainCamera)
        transform().SetRotation(cameras->mainCamera->transform().rotation());
}
