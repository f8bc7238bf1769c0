/*
 * Drives two parts of a board cell: the range circle under its figures and the small label turned
 * to the camera.
 */
#include "game/board/soldier_container.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"
#include "game/battle/battle_soldier.h"
#include "game/core/camera_controller.h"

namespace Game {

void SoldierContainer::SetRangeCircle(const BattleSoldier& unit) {
    if (!rangeCircle) return;
    // The scale grows in step with the range: at the default base size of 1.58, a range of 2 gives
    // 3.16.
    rangeCircle->SetLocalScale(engine::Vector3::one() * (baseCircleSize * unit.battleUnitData().atkRange));
}

void SoldierContainer::ShowRangeCircle(bool show) {
    if (rangeCircle) rangeCircle->gameObject().SetActive(show);
}

void PlaceHolderStatusBar::Start() {
    ownTransform = &transform();
    CameraController* cameras = CameraController::InstanceIfAlive();
    // Looked up once; without a camera this stays null and Update leaves the label's rotation
    // alone.
    mainCameraTransform = cameras && cameras->mainCamera ? &cameras->mainCamera->transform() : nullptr;
}

void PlaceHolderStatusBar::OnEnable() {
    // The icon starts hidden each time the label is enabled, whatever was shown before.
    HideUpgrade();
}

void PlaceHolderStatusBar::Update() {
    if (mainCameraTransform && ownTransform) ownTransform->SetRotation(mainCameraTransform->rotation());
}

void PlaceHolderStatusBar::SetContent(int level) {
    if (auto* text = dynamic_cast<engine::TextMesh*>(levelTxt.get()))
        text->text = "Lv." + std::to_string(level);
}

void PlaceHolderStatusBar::ShowUpgrade() {
    if (upgradeIcon) upgradeIcon->gameObject().SetActive(true);
}

void PlaceHolderStatusBar::HideUpgrade() {
    if (upgradeIcon) upgradeIcon->gameObject().SetActive(false);
}

}  // namespace Game
