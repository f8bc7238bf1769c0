#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/scene.h"
#include "game/config/db/save_transaction.h"
#include "game/guides/common_guide_dialog.h"
#include "game/guides/drag_guide_dialog.h"
#include "game/guides/guide_keys.h"
#include "game/play/player_hands.h"
#include "game/state/prefs/kv_storage.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/dialog.h"
#include "tests/game/flow/game_test.h"

namespace mf::test {

// The whole game with a player's finger, started on a save prepared the way each guide needs it: the
// stored flags, the level, and the board (kind by board position, all at level 1, or kind and level).
class GuidesTest : public GameTest {
protected:
    using Board = std::map<int, int>;
    using LeveledBoard = std::map<int, std::pair<int, int>>;
    static constexpr double OfferWait = 1.0;  // the offer comes 0.6 s after the home screen is ready

    GuidesTest() : hands([this] { Step(); }) {}

    // Prepares the save of a started game and starts again on it, up to the guide's offer.
    void StartOn(int level, const std::set<std::string>& shown, const Board& board) {
        StartOn(level, shown, AtLevelOne(board));
    }
    void StartOn(int level, const std::set<std::string>& shown, const LeveledBoard& board) {
        SetBoard(board);
        ASSERT_TRUE(Db::SaveTransaction::Run("test level", [&] { Player().MoveLevelTo(level); }));
        SetShown(shown);
        RestartGame();
        StepSeconds(OfferWait);
    }

    static void SetShown(const std::set<std::string>& shown) {
        for (const char* key : {Guides::GuideKeys::FirstPlay, Guides::GuideKeys::FirstRecruit,
                                Guides::GuideKeys::FirstMerge, Guides::GuideKeys::FailGuide}) {
            if (shown.count(key))
                KVStorage::SetBool(key, true);
            else
                KVStorage::DeleteKey(key);
        }
        KVStorage::Flush();
    }
    static std::set<std::string> Shown() {
        std::set<std::string> shown;
        for (const char* key : {Guides::GuideKeys::FirstPlay, Guides::GuideKeys::FirstRecruit,
                                Guides::GuideKeys::FirstMerge, Guides::GuideKeys::FailGuide})
            if (KVStorage::GetBool(key, false)) shown.insert(key);
        return shown;
    }

    static LeveledBoard AtLevelOne(const Board& board) {
        LeveledBoard leveled;
        for (const auto& [position, kind] : board) leveled[position] = {kind, 1};
        return leveled;
    }
    static void SetBoard(const Board& board) { SetBoard(AtLevelOne(board)); }
    static void SetBoard(const LeveledBoard& board) {
        ASSERT_TRUE(Db::SaveTransaction::Run("test board", [&] {
            Soldiers().RemoveAllFightSoldiers();
            Soldiers().RemoveAllSoldiers();
            for (const auto& [position, stack] : board)
                Soldiers().UpdateFightSoldier(position, Soldiers().AddSoldier(stack.first, stack.second)->Id);
        }));
    }
    // Kind and level at a board position; {0, 0} when it is empty.
    static std::pair<int, int> At(int position) {
        const FightSoldierInfo* placed = Soldiers().GetFightSoldierInfoByPosition(position);
        if (!placed) return {0, 0};
        auto record = Soldiers().GetSoldierDataByRecordID(placed->Id);
        return {record->SoldierId, record->Lv};
    }

    // The guide showing now (on the dialog stack), if any.
    static Guides::CommonGuideDialog* PointingGuide() {
        return dynamic_cast<Guides::CommonGuideDialog*>(
            Dialogs::Dialog::GetShowingDialog(Guides::CommonGuideDialog::Name));
    }
    static Guides::DragGuideDialog* DragGuide() {
        return dynamic_cast<Guides::DragGuideDialog*>(
            Dialogs::Dialog::GetShowingDialog(Guides::DragGuideDialog::Name));
    }
    static std::string TargetOf(Guides::CommonGuideDialog* guide) {
        engine::Transform* target = guide ? guide->dialogContext.GuideTrs.get() : nullptr;
        return target ? target->gameObject().name() : "";
    }
    static int BattleDialogs() {
        return static_cast<int>(engine::SceneManager::FindObjectsOfType<Dialogs::BattleDialog>().size());
    }

    void Tap(const std::string& element) {
        std::string error;
        ASSERT_TRUE(hands.Tap(element, error)) << error;
    }
    void Drag(int from, int to) {
        std::string error;
        ASSERT_TRUE(hands.Drag(from, to, error)) << error;
        StepSeconds(1);  // the drop and merge animations
    }

    PlayerHands hands;
};

}  // namespace mf::test
