#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/merge_dragable.h"
#include "game/config/records/soldier_data.h"
#include "game/core/events/app_event.h"

class BattleSoldier;

namespace Game {

class SoldierContainer;
class PlaceHolderStatusBar;
class StackLevelBadge;

// One board cell: empty, or holding one soldier stack (a record and its 1, 2 or 4 figures) in formation.
// Its index in the board is its board position, the number the soldier store keeps in each placement.
// A drag picks its stack up and drops it on another cell: the two merge when the rule allows, else they
// change places.
class SoldierPlaceHolder : public engine::Component, public IMergeDragable {
public:
    static constexpr float OperationLift = 0.7f;
    static constexpr float OperationDrop = 0.3f;

    // The holder of the figures; an exchange swaps it with another cell's.
    engine::Ref<SoldierContainer> container;
    engine::Ref<engine::SpriteRenderer> background;
    // The board cursor's frame, shown while the cursor of keyboard and pad play is on this cell.
    engine::Ref<engine::GameObject> cursorMark;
    // With the colour-blind aid, shown beside the mergeable sparkles: the same news by shape.
    engine::Ref<engine::GameObject> mergeableMark;
    engine::Ref<PlaceHolderStatusBar> placeHolderStatusBar;
    // The stack's level drawn on the cell; it follows every change of the cell's record.
    engine::Ref<StackLevelBadge> levelBadge;
    engine::Ref<engine::ParticleSystem> ascendLightFx;
    engine::Ref<engine::ParticleSystem> mergeableFx;
    std::vector<engine::Ref<BattleSoldier>> soldiers;
    // The board position.
    int Position = 0;
    // The stack's record; absent when the cell is empty.
    std::shared_ptr<::SoldierData> SoldierData;
    // [0] the normal background, [1] the highlighted one.
    std::vector<engine::Ref<engine::Sprite>> bgSprites;

    bool IsEmpty() const { return !SoldierData; }

    void SetBgSprites(const std::vector<engine::Ref<engine::Sprite>>& sprites) { bgSprites = sprites; }
    // The cell now holds this record and these figures; the range circle follows the first figure. An
    // absent record with no figures makes the cell empty.
    void SetSolders(std::shared_ptr<::SoldierData> soldierData,
                    std::vector<engine::Ref<BattleSoldier>> battleSoldiers);
    // Hands every figure back to the battlefield (stopped, off the fighting list, into the pool); the record
    // stays.
    void RemoveSoldiers();
    // Writes the cell to the soldier store: the record's placement moves here, or the placement here is
    // deleted when the cell is empty.
    void UpdateFightingSoldier();
    void ChangeContainer(SoldierContainer* newHeroContainer);
    // The cell never fills its label.
    void SetupStatusBar() {}
    void ShowMergeableFx();
    void HideMergeableFx(Core::Events::AppEvent& event);
    // Lights the mergeable effect when the dragged stack (the event's record) could merge into this cell.
    void CheckMergeable(Core::Events::AppEvent& event);

    // The background: highlighted while a drag starts here or hovers over it.
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return highlighted_; }
    // The ascension light after a first-time ascension: fade in over 0.25 s, hold, fade out over 0.2 s.
    void PlayAscendLight();

    // The drag contract (see TouchOperationDirector).
    bool CanDrag() override;
    bool CanMerged(IMergeDragable* src) override;
    void OnIMouseEnter(IMergeDragable* src = nullptr, bool canMerged = false) override;
    void OnIMouseExit(IMergeDragable* src = nullptr) override;
    void OnIMouseDrag(engine::Vector3 position) override;
    void CreateDragObject() override;
    void OnDragRelease(DragResult dragResult, IMergeDragable* src) override;
    void OperationEnd() override;

    // The source's stack joins this one, which goes up a level (or ascends); the source cell is left empty,
    // its placement and record deleted. One action: when it cannot be stored, nothing changes.
    void MergeSoldier(SoldierPlaceHolder* src);
    // The two cells trade holders (figures and all, still acting) and records, and both placements are
    // written as one action; onto an empty cell this is a move. When it cannot be stored, they trade back.
    void ExchangeSoldier(SoldierPlaceHolder* src);
    // The stack drops into place; after a kind's first ascension, its card.
    void PlayOperationAnimation(bool isAscended);
    void ShowAscensionInfo();

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine AscendLight();
    // Holders (with their figures) and records change places with `other`'s; doing it twice undoes it.
    void TradeContents(SoldierPlaceHolder* other);
    bool highlighted_ = false;
};

// The set of cells of a map, numbered in hierarchy order.
class PlaceHolderContainer : public engine::Component {
public:
    // [0] the normal cell background, [1] the highlighted one; handed to every cell.
    std::vector<engine::Ref<engine::Sprite>> holderBgSprites;
    std::vector<SoldierPlaceHolder*> placeHolders;

    // Every active cell below the container, depth first in sibling order: cell i gets board position i.
    void InitSoldierPlaceHolders();
    // The cell at `index`; an index outside the board is an error of the caller (std::out_of_range).
    SoldierPlaceHolder* FindPlaceHolder(int index) const;
    const std::vector<SoldierPlaceHolder*>& GetPlaceHolders() const { return placeHolders; }

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
};

}  // namespace Game
