/*
 * Decides whether a one-time guide is due and opens its dialog. Each guide tests its stored flag,
 * shows its dialog and then sets the flag, so a later call returns false and the caller can try
 * the next guide. The recruit guide chains a second dialog through its close action, while the
 * merge guide first searches the battlefield for soldiers to drag between.
 */
#include "game/guides/guide_manager.h"

#include <vector>

#include "game/board/battlefield.h"
#include "game/board/soldier_place_holder.h"
#include "game/config/progression/level_manager.h"
#include "game/guides/common_guide_dialog.h"
#include "game/guides/drag_guide_dialog.h"
#include "game/guides/guide_keys.h"
#include "game/state/prefs/kv_storage.h"

namespace Guides {

bool GuideManager::IsShown(const std::string& key) const {
    return KVStorage::GetBool(key, false);
}

void GuideManager::SetShown(const std::string& key) {
    KVStorage::SetBool(key, true);
    KVStorage::Flush();
}

bool GuideManager::PlayGuide(engine::Transform* clickAtTransform, engine::UIEvent<>* clickEvt) {
    if (IsShown(GuideKeys::FirstPlay)) return false;
    CommonGuideDialog::ShowDialog(clickAtTransform, clickEvt);
    // Set once the dialog has been requested, not when the player taps, so a guide left unanswered
    // does not come back.
    SetShown(GuideKeys::FirstPlay);
    return true;
}

bool GuideManager::RecruitGuide(engine::Transform* clickAtTransform1, engine::UIEvent<>* clickEvt1,
                                engine::Transform* clickAtTransform2, engine::UIEvent<>* clickEvt2) {
    // On another level the flag stays unset, so the guide still waits for its own level.
    if (LevelManager::Instance()->CurrentLevel() != RecruitGuideLevel || IsShown(GuideKeys::FirstRecruit))
        return false;
    // Straight from the recruit to the next battle: the hand moves on to the play button.
    engine::Ref<engine::Transform> play = clickAtTransform2;
    // The play button may be destroyed before the recruit guide closes, so the action holds a Ref
    // and tests it. The raw click pointer is passed on only while that button is alive, since the
    // event belongs to it.
    DoRecruitGuide(clickAtTransform1, clickEvt1, RecruitTips, [play, clickEvt2] {
        if (play) CommonGuideDialog::ShowDialog(play.get(), clickEvt2);
    });
    // One flag covers both steps: it is set while the first dialog is still open, so the play
    // button step is not offered separately later.
    SetShown(GuideKeys::FirstRecruit);
    return true;
}

void GuideManager::DoRecruitGuide(engine::Transform* clickAtTransform, engine::UIEvent<>* clickEvt,
                                  std::string tips, Dialogs::Action onComplete) {
    CommonGuideDialogContext context;
    // The recruit button sits at the screen's edge: the hand comes from the other side.
    context.HandAngleY = MirroredHand;
    context.GuideTrs = clickAtTransform;
    context.ClickEvent = clickEvt;
    context.GuideText = std::move(tips);
    context.OnCloseAction = std::move(onComplete);
    CommonGuideDialog::ShowDialog(std::move(context));
}

std::optional<std::pair<int, int>> GuideManager::MergeGuideCells() {
    Game::Battle::Battlefield* field = Game::Battle::Battlefield::InstanceIfAlive();
    if (!field) return std::nullopt;
    std::vector<int> cells;
    const int size = static_cast<int>(field->GetPlaceHolders().size());
    for (int position = 0; position < size; ++position) {
        // Empty cells and positions without a holder are passed over, so the list keeps ascending
        // board order.
        const Game::SoldierPlaceHolder* cell = field->FindPlaceHolder(position);
        if (cell && cell->SoldierData && cell->SoldierData->SoldierId == MergeGuideKind)
            cells.push_back(position);
    }
    // With matching soldiers at 2, 5 and 7 the drag goes from 5 to 7.
    if (cells.size() < 3) return std::nullopt;
    return std::make_pair(cells[1], cells[2]);
}

bool GuideManager::MergeGuide() {
    if (LevelManager::Instance()->CurrentLevel() != MergeGuideLevel || IsShown(GuideKeys::FirstMerge))
        return false;
    if (const auto cells = MergeGuideCells()) {
        // Not null here, because MergeGuideCells gives a pair only when the battlefield is alive.
        Game::Battle::Battlefield* field = Game::Battle::Battlefield::InstanceIfAlive();
        const Game::SoldierPlaceHolder* from = field->FindPlaceHolder(cells->first);
        const Game::SoldierPlaceHolder* to = field->FindPlaceHolder(cells->second);
        if (from && to)
            DragGuideDialog::ShowDragGuide(
                from->transform().position(), to->transform().position(), [] {}, [] {}, [] {});
    }
    // Used up whether or not the board had the soldiers to show it with.
    SetShown(GuideKeys::FirstMerge);
    return true;
}

}  // namespace Guides
