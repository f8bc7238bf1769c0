/*
 * Fills and places the panel shown over a dragged stack. Show sets the stars before it activates
 * the object, then clears both icons, so a new drag starts without the last one's hint. Stars are
 * cloned from one template when needed and kept in a list that does not shrink; a lower level only
 * switches the surplus off.
 */
#include "game/board/soldier_top_info.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/battle/battle_sprites.h"
#include "game/core/camera_controller.h"
#include "game/core/run_local.h"

namespace Game {

SoldierTopInfo* SoldierTopInfo::Find() {
    // The search runs again on each call until it finds a panel, and it includes inactive ones
    // because Hide switches the object off.
    static Core::RunLocal<engine::Ref<SoldierTopInfo>> found;
    if (!*found) *found = engine::SceneManager::FindObjectOfType<SoldierTopInfo>(true);
    return found->get();
}

void SoldierTopInfo::Show(const SoldierData& soldierData, engine::Vector3 pos) {
    SetLevelStar(soldierData);
    gameObject().SetActive(true);
    ShowUpgrade(false, false);
    SetPosition(pos);
}

void SoldierTopInfo::SetLevelStar(const SoldierData& soldierData) {
    const int level = std::max(0, soldierData.Lv);
    engine::Image* original = starTemplate.get();
    engine::Transform* parent = starContainer ? &starContainer->transform() : &transform();
    // Only the shortfall is made: with one star in the list and level 3, two are added, and a
    // later level 1 stack hides them again.
    while (original && static_cast<int>(starList.size()) < level)
        starList.emplace_back(engine::Instantiate(*original, parent));
    const ::Soldier* kind = soldierData.Soldier();
    // A kind above tier 4 uses the tier 4 sprite, and a record without a kind uses tier 1.
    const std::string tier = std::to_string(std::min(4, kind ? kind->AscensionLv : 1));
    for (int i = 0; i < static_cast<int>(starList.size()); ++i) {
        engine::Image* star = starList[static_cast<std::size_t>(i)].get();
        if (!star) continue;
        const bool shown = i < level;
        star->gameObject().SetActive(shown);
        if (shown) star->SetSprite(::BattleSprites::Stars, tier);
    }
}

void SoldierTopInfo::ShowUpgrade(bool isUpgrade, bool isExchange) {
    if (upgradeIcon) upgradeIcon->gameObject().SetActive(isUpgrade);
    if (exchangeIcon) exchangeIcon->gameObject().SetActive(isExchange);
}

void SoldierTopInfo::SetPosition(engine::Vector3 pos) {
    CameraController* cameras = CameraController::InstanceIfAlive();
    engine::Vector3 at = cameras ? cameras->MainToInterfaceWorld(pos) : pos;
    // The panel stays in its canvas's plane; only its place on the screen follows the stack.
    at.z = transform().position().z;
    at.y += RaiseY;
    transform().SetPosition(at);
}

void SoldierTopInfo::Hide() {
    gameObject().SetActive(false);
}

}  // namespace Game
