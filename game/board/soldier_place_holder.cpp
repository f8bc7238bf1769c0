/*
 * Runs the cells of the battle board: what they show while a stack is dragged, and how a drop
 * changes both the board and the stored placements. A drag starts with CreateDragObject on the
 * source cell, whose event lets the other cells light up where the rule allows a merge.
 * OperationEnd puts the holder back and clears those effects before OnDragRelease, called on the
 * target with the source as argument, merges or exchanges. Both outcomes are stored through
 * Db::SaveTransaction. The container must number the cells first, since Position is a cell's key
 * in the store.
 */
#include "game/board/soldier_place_holder.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/battle/battle_soldier.h"
#include "game/battle/unit_action_type.h"
#include "game/board/ascension_card.h"
#include "game/board/battlefield.h"
#include "game/board/merge_manager.h"
#include "game/board/soldier_container.h"
#include "game/board/soldier_top_info.h"
#include "game/board/stack_level_badge.h"
#include "game/config/db/save_transaction.h"
#include "game/core/reg.h"
#include "game/core/services.h"
#include "game/foundation/drovane/zorvan_util.h"
#include "game/state/prefs/game_options.h"
#include "game/state/user_data_store.h"

namespace Game {

using Core::Events::AppEventType;
using UnitAction::UnitActionType;

namespace {
void SetActions(const std::vector<engine::Ref<BattleSoldier>>& figures, UnitActionType action) {
    for (const auto& figure : figures)
        if (figure) figure->TranslateAction(action);
}

}  // namespace

void SoldierPlaceHolder::OnEnable() {
    auto& bus = Core::Reg::EventDispatcher();
    bus.AddEventListener(AppEventType::CheckSoldierMergeable, {this, &SoldierPlaceHolder::CheckMergeable}, 0);
    bus.AddEventListener(AppEventType::HideMergeable, {this, &SoldierPlaceHolder::HideMergeableFx}, 0);
}

// Removal names the same event and method pairs as OnEnable, so a listener added there must be
// removed here too, or a disabled cell would still be called.
void SoldierPlaceHolder::OnDisable() {
    auto& bus = Core::Reg::EventDispatcher();
    bus.RemoveEventListener(AppEventType::CheckSoldierMergeable, {this, &SoldierPlaceHolder::CheckMergeable});
    bus.RemoveEventListener(AppEventType::HideMergeable, {this, &SoldierPlaceHolder::HideMergeableFx});
}

// The record is set before the badge refreshes, because the badge reads it back from this cell.
// With no figures the range circle keeps its last setting.
void SoldierPlaceHolder::SetSolders(std::shared_ptr<::SoldierData> soldierData,
                                    std::vector<engine::Ref<BattleSoldier>> battleSoldiers) {
    SoldierData = std::move(soldierData);
    soldiers = std::move(battleSoldiers);
    if (!soldiers.empty() && container && soldiers.front()) container->SetRangeCircle(*soldiers.front());
    if (levelBadge) levelBadge->Refresh();
}

void SoldierPlaceHolder::RemoveSoldiers() {
    // The map this cell belongs to (the battlefield instance, unless a new map is being made).
    Battle::Battlefield* field = GetComponentInParent<Battle::Battlefield>();
    if (!field) field = Battle::Battlefield::InstanceIfAlive();
    if (field) field->RemoveSoldiers(soldiers);
    soldiers.clear();
}

// Opens no transaction of its own; ExchangeSoldier wraps the calls for both cells in one.
void SoldierPlaceHolder::UpdateFightingSoldier() {
    SoldierStore& store = UserDataStore::Instance()->SoldierStore();
    if (SoldierData) {
        store.UpdateFightSoldier(Position, SoldierData->Id);
    } else {
        store.RemoveFightSoldier(Position);
    }
}

// A null holder is ignored and the current one stays. The local position is zeroed after the new
// parent is set, so the holder lands on this cell's origin.
void SoldierPlaceHolder::ChangeContainer(SoldierContainer* newHeroContainer) {
    if (!newHeroContainer) return;
    newHeroContainer->transform().SetParent(&transform(), true);
    newHeroContainer->transform().SetLocalPosition(engine::Vector3::zero());
    container = newHeroContainer;
}

void SoldierPlaceHolder::ShowMergeableFx() {
    if (mergeableFx) mergeableFx->gameObject().SetActive(true);
    if (mergeableMark) mergeableMark->SetActive(GameOptions::Instance()->IsColourAid());
}

// The mark goes out without asking the colour-aid option, so switching the option off during a
// drag cannot leave it lit.
void SoldierPlaceHolder::HideMergeableFx(Core::Events::AppEvent&) {
    if (mergeableFx) mergeableFx->gameObject().SetActive(false);
    if (mergeableMark) mergeableMark->SetActive(false);
}

void SoldierPlaceHolder::CheckMergeable(Core::Events::AppEvent& event) {
    auto* dragged = event.GetValue<::SoldierData*>();
    // Comparing pointers, not contents, keeps the source cell dark: it hears its own event too. An
    // empty cell stays dark as well, though a stack can be moved there.
    if (!dragged || dragged == SoldierData.get() || !SoldierData) return;
    if (MergeManager::CanMerge(*SoldierData, *dragged)) ShowMergeableFx();
}

void SoldierPlaceHolder::SetHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    const std::size_t index = highlighted ? 1 : 0;
    // The size test leaves the background as it is when the sprite list is too short, for example
    // before the container has handed it out.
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
    // The wait covers the fade-in too: 0.55 s less 0.25 s leaves 0.3 s at full light, and the
    // whole run takes 0.75 s.
    co_await engine::Wait::Seconds(0.55);
    // The effect may have gone during a wait, so the reference is tested again before the plain
    // pointer is used.
    if (!ascendLightFx) co_return;
    Drovane::ZorvanUtil::DoFade(fx, 0, 0.2f);
    co_await engine::Wait::Seconds(0.2);
    if (ascendLightFx) fx->gameObject().SetActive(false);
}

// --- drag and merge
// -----------------------------------------------------------------------------------------

bool SoldierPlaceHolder::CanDrag() {
    return !soldiers.empty();
}

// Asked of the target cell. A null source fails the cast and gives false, and both cells need
// figures as well as a record.
bool SoldierPlaceHolder::CanMerged(IMergeDragable* src) {
    auto* other = dynamic_cast<SoldierPlaceHolder*>(src);
    if (!other || other == this || soldiers.empty() || other->soldiers.empty()) return false;
    if (!SoldierData || !other->SoldierData) return false;
    return MergeManager::CanMerge(*SoldierData, *other->SoldierData);
}

void SoldierPlaceHolder::OnIMouseEnter(IMergeDragable* src, bool canMerged) {
    SetHighlighted(true);
    // With no source, or over the source cell itself, only the background changes. Otherwise a
    // mergeable stack shows the upgrade icon, another stack the exchange icon, and an empty cell
    // neither.
    if (!src || src == this) return;
    if (SoldierTopInfo* info = SoldierTopInfo::Find())
        info->ShowUpgrade(canMerged, !canMerged && SoldierData);
}

void SoldierPlaceHolder::OnIMouseExit(IMergeDragable* src) {
    SetHighlighted(false);
    if (!src) return;
    if (SoldierTopInfo* info = SoldierTopInfo::Find()) info->ShowUpgrade(false, false);
}

void SoldierPlaceHolder::OnIMouseDrag(engine::Vector3 position) {
    if (!container) return;
    container->transform().SetPosition(position);
    if (SoldierTopInfo* info = SoldierTopInfo::Find()) info->SetPosition(container->transform().position());
}

void SoldierPlaceHolder::CreateDragObject() {
    // A stack picked up again while it still drops from its last merge starts from its resting place.
    if (container) engine::Tweens::DOKill(&container->transform(), true);
    if (SoldierTopInfo* info = SoldierTopInfo::Find(); info && SoldierData)
        info->Show(*SoldierData, transform().position());
    auto check = Core::Events::AppEvent::Create<::SoldierData*>(AppEventType::CheckSoldierMergeable,
                                                                SoldierData.get());
    Core::Reg::EventDispatcher().DispatchEvent(check);
    if (container) container->ShowRangeCircle(true);
    // The figures stop acting while they are carried; OperationEnd sets them back to Idle.
    SetActions(soldiers, UnitActionType::None);
}

void SoldierPlaceHolder::OperationEnd() {
    if (container) container->transform().SetLocalPosition(engine::Vector3::zero());
    if (SoldierTopInfo* info = SoldierTopInfo::Find()) info->Hide();
    Core::Events::AppEvent hide(AppEventType::HideMergeable);
    Core::Reg::EventDispatcher().DispatchEvent(hide);
    if (container) container->ShowRangeCircle(false);
    SetActions(soldiers, UnitActionType::Idle);
}

void SoldierPlaceHolder::OnDragRelease(DragResult dragResult, IMergeDragable* src) {
    auto* other = dynamic_cast<SoldierPlaceHolder*>(src);
    if (!other) return;
    switch (dragResult) {
        case DragResult::Exchange:
            ExchangeSoldier(other);
            break;
        case DragResult::Merge:
            MergeSoldier(other);
            break;
        // Nothing to undo here: OperationEnd has already put the holder back on its cell.
        case DragResult::Cancel:
            break;
    }
}

// Tests only that both records exist, not the merge rule, so the caller must have asked CanMerged
// first.
void SoldierPlaceHolder::MergeSoldier(SoldierPlaceHolder* src) {
    if (!src || src == this || !SoldierData || !src->SoldierData) return;
    // The stored merge first, as one action: the source stack's placement and record go, the target goes
    // up. The board changes only once that is stored.
    SoldierStore& store = UserDataStore::Instance()->SoldierStore();
    bool isAscended = false;
    const bool saved = Db::SaveTransaction::Run("merge", [&] {
        store.RemoveFightSoldier(src->Position);
        store.RemoveCollectedSoldier(*src->SoldierData);
        isAscended = store.UpgradeSoldier(*SoldierData);
    });
    if (!saved) return;

    src->RemoveSoldiers();
    // The source record is dropped only now because the stored merge above still reads it.
    src->SoldierData.reset();
    if (src->levelBadge) src->levelBadge->Refresh();
    // Clears the target's old figures but keeps its record, from which CreateSoldier builds the
    // new ones. The animation comes last because it needs those figures in place.
    RemoveSoldiers();
    Battle::Battlefield* field = GetComponentInParent<Battle::Battlefield>();
    if (!field) field = Battle::Battlefield::InstanceIfAlive();
    if (field) field->CreateSoldier(this, SoldierData);
    PlayOperationAnimation(isAscended);
}

void SoldierPlaceHolder::TradeContents(SoldierPlaceHolder* other) {
    // This cell's contents are kept aside first, since the calls below overwrite them. Holders
    // change before SetSolders, which sets the range circle on whichever holder the cell has by
    // then.
    SoldierContainer* myContainer = container.get();
    std::vector<engine::Ref<BattleSoldier>> mySoldiers = soldiers;
    std::shared_ptr<::SoldierData> myData = SoldierData;

    ChangeContainer(other->container.get());
    other->ChangeContainer(myContainer);
    SetSolders(other->SoldierData, other->soldiers);
    other->SetSolders(std::move(myData), std::move(mySoldiers));

}

void SoldierPlaceHolder::ExchangeSoldier(SoldierPlaceHolder* src) {
    if (!src || src == this) return;
    // The trade comes before the store calls because they write what each cell holds now, while
    // Position stays with the cell. Dropping a stack from cell 3 onto empty cell 5 writes its Id
    // at 5 and removes the placement at 3.
    TradeContents(src);
    // Both placements are one action; a trade that is not stored is traded back.
    const bool saved = Db::SaveTransaction::Run("exchange", [&] {
        UpdateFightingSoldier();
        src->UpdateFightingSoldier();
    });
    if (!saved) TradeContents(src);
}

void SoldierPlaceHolder::PlayOperationAnimation(bool isAscended) {
    if (!soldiers.empty() && container) {
        engine::Transform& holder = container->transform();
        // The current height is taken as the resting place, so the holder must be at rest here.
        // From y = 0 it jumps to 0.7 and falls back in 0.3 s, slowly at first, then fast.
        const engine::Vector3 rest = holder.position();
        holder.SetPosition(rest + engine::Vector3(0, OperationLift, 0));
        engine::Tweens::DOMoveY(holder, rest.y, OperationDrop).SetEase(engine::Ease::InQuint);
    }
    if (!isAscended || !SoldierData) return;
    // The first time a kind is got by ascension, the collection holds just the one record of it (the same
    // test as the recruiting's IsSoldierFirstTimeAscended, which sits above the board).
    int sameKind = 0;
    // Counted after the merge is stored, so the source's record is already out. A count of 1 is
    // this stack alone and shows the card; 2 means the kind was owned before.
    for (const auto& owned : UserDataStore::Instance()->SoldierStore().collectedSoldiers)
        sameKind += owned && owned->SoldierId == SoldierData->SoldierId ? 1 : 0;
    if (sameKind == 1) ShowAscensionInfo();
}

void SoldierPlaceHolder::ShowAscensionInfo() {
    AscensionCard* card = Core::Services::Get<AscensionCard>();
    if (!card || !SoldierData) return;
    // The callback holds a reference instead of the bare cell, because the cell may be gone by the
    // time the card calls it.
    engine::Ref<SoldierPlaceHolder> self(this);
    card->Show(SoldierData, [self] {
        if (self) self->PlayAscendLight();
    });
}

// --- the board
// ----------------------------------------------------------------------------------------------

void PlaceHolderContainer::InitSoldierPlaceHolders() {
    placeHolders.clear();
    gameObject().GetComponentsInChildren<SoldierPlaceHolder>(placeHolders, false);
    for (std::size_t i = 0; i < placeHolders.size(); ++i) {
        placeHolders[i]->Position = static_cast<int>(i);
        placeHolders[i]->SetBgSprites(holderBgSprites);
    }
}

SoldierPlaceHolder* PlaceHolderContainer::FindPlaceHolder(int index) const {
    // Negative values are refused before the cast to an unsigned type. A board of 15 cells accepts
    // 0 to 14, and one not yet numbered accepts none.
    if (index < 0 || index >= static_cast<int>(placeHolders.size()))
        throw std::out_of_range("no board cell " + std::to_string(index));
    return placeHolders[static_cast<std::size_t>(index)];
}

}  // namespace Game
