#include "game/board/soldier_place_holder.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/battle/battle_soldier.h"
#include "game/board/battlefield.h"
#include "game/board/merge_manager.h"
#include "game/board/soldier_container.h"
#include "game/core/reg.h"
#include "game/foundation/drovane/zorvan_util.h"
#include "game/state/user_data_store.h"

namespace Game {

using Core::Events::AppEventType;

void SoldierPlaceHolder::OnEnable() {
    auto& bus = Core::Reg::EventDispatcher();
    bus.AddEventListener(AppEventType::CheckSoldierMergeable, {this, &SoldierPlaceHolder::CheckMergeable}, 0);
    bus.AddEventListener(AppEventType::HideMergeable, {this, &SoldierPlaceHolder::HideMergeableFx}, 0);
}

void SoldierPlaceHolder::OnDisable() {
    auto& bus = Core::Reg::EventDispatcher();
    bus.RemoveEventListener(AppEventType::CheckSoldierMergeable, {this, &SoldierPlaceHolder::CheckMergeable});
    bus.RemoveEventListener(AppEventType::HideMergeable, {this, &SoldierPlaceHolder::HideMergeableFx});
}

void SoldierPlaceHolder::SetSolders(std::shared_ptr<::SoldierData> soldierData,
                                    std::vector<engine::Ref<BattleSoldier>> battleSoldiers) {
    SoldierData = std::move(soldierData);
    soldiers = std::move(battleSoldiers);
    if (!soldiers.empty() && container && soldiers.front()) container->SetRangeCircle(*soldiers.front());
}

void SoldierPlaceHolder::RemoveSoldiers() {
    // The map this cell belongs to (the battlefield instance, unless a new map is being made).
    Battle::Battlefield* field = GetComponentInParent<Battle::Battlefield>();
    if (!field) field = Battle::Battlefield::InstanceIfAlive();
    if (field) field->RemoveSoldiers(soldiers);
    soldiers.clear();
}

void SoldierPlaceHolder::UpdateFightingSoldier() {
    SoldierStore& store = UserDataStore::Instance()->SoldierStore();
    if (SoldierData) {
        store.UpdateFightSoldier(Position, SoldierData->Id);
    } else {
        store.RemoveFightSoldier(Position);
    }
}

void SoldierPlaceHolder::ChangeContainer(SoldierContainer* newHeroContainer) {
    if (!newHeroContainer) return;
    newHeroContainer->transform().SetParent(&transform(), true);
    newHeroContainer->transform().SetLocalPosition(engine::Vector3::zero());
    container = newHeroContainer;
}

void SoldierPlaceHolder::ShowMergeableFx() {
    if (mergeableFx) mergeableFx->gameObject().SetActive(true);
}

void SoldierPlaceHolder::HideMergeableFx(Core::Events::AppEvent&) {
    if (mergeableFx) mergeableFx->gameObject().SetActive(false);
}

void SoldierPlaceHolder::CheckMergeable(Core::Events::AppEvent& event) {
    auto* dragged = event.GetValue<::SoldierData*>();
    if (!dragged || dragged == SoldierData.get() || !SoldierData) return;
    if (MergeManager::CanMerge(*SoldierData, *dragged)) ShowMergeableFx();
}

void SoldierPlaceHolder::SetHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    const std::size_t index = highlighted ? 1 : 0;
    if (background && index < bgSprites.size()) background->SetSprite(bgSprites[index].get());
}

void SoldierPlaceHolder::PlayAscendLight() {
    if (ascendLightFx) StartCoroutine(AscendLight());
}

engine::Routine SoldierPlaceHolder::AscendLight() {
    engine::ParticleSystem* fx = ascendLightFx.get();
    if (!fx) co_return;
    Drovane::ZorvanUtil::DoFade(fx, 0, 0);
    fx->gameObject().SetActive(true);
    Drovane::ZorvanUtil::DoFade(fx, 1, 0.25f);
    co_await engine::Wait::Seconds(0.55);
    if (!ascendLightFx) co_return;
    Drovane::ZorvanUtil::DoFade(fx, 0, 0.2f);
    co_await engine::Wait::Seconds(0.2);
    if (ascendLightFx) fx->gameObject().SetActive(false);
}

void PlaceHolderContainer::InitSoldierPlaceHolders() {
    placeHolders.clear();
    gameObject().GetComponentsInChildren<SoldierPlaceHolder>(placeHolders, false);
    for (std::size_t i = 0; i < placeHolders.size(); ++i) {
        placeHolders[i]->Position = static_cast<int>(i);
        placeHolders[i]->SetBgSprites(holderBgSprites);
    }
}

SoldierPlaceHolder* PlaceHolderContainer::FindPlaceHolder(int index) const {
    if (index < 0 || index >= static_cast<int>(placeHolders.size()))
        throw std::out_of_range("no board cell " + std::to_string(index));
    return placeHolders[static_cast<std::size_t>(index)];
}

}  // namespace Game
