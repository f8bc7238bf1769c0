#include "game/guides/guide_manager.h"

#include <vector>

#include "game/board/battlefield.h"
#include "game/board/merge_manager.h"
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
    std::vector<const Game::SoldierPlaceHolder*> cells;
    const int size = static_cast<int>(field->GetPlaceHolders().size());
    for (int position = 0; position < size; ++position)
        if (const Game::SoldierPlaceHolder* cell = field->FindPlaceHolder(position); cell && cell->SoldierData)
            cells.push_back(cell);
    // The last pair in board order that the drag would merge: on the board a first recruit leaves (three of
    // the kind at level 1) that is the second and the third, and a pair that would only exchange is never
    // taught. The guided kind first; any other pair that merges teaches the same move.
    for (const bool guidedKind : {true, false})
        for (std::size_t to = cells.size(); to-- > 1;)
            for (std::size_t from = to; from-- > 0;) {
                const SoldierData& source = *cells[from]->SoldierData;
                const SoldierData& target = *cells[to]->SoldierData;
                if (guidedKind && source.SoldierId != MergeGuideKind) continue;
                if (Game::MergeManager::CanMerge(target, source)) return std::make_pair(cells[from]->Position, cells[to]->Position);
            }
    return std::nullopt;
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
