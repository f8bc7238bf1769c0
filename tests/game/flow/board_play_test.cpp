#include <gtest/gtest.h>

#include <string>

#include "game/board/soldier_place_holder.h"
#include "game/board/stack_level_badge.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/play/player_hands.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "tests/game/flow/game_test.h"

namespace {

using Dialogs::Dialog;
using Dialogs::TipsDialog;

// The board and the recruit button of the whole game, worked by a player's finger.
class BoardPlayTest : public mf::test::GameTest {
protected:
    BoardPlayTest() : hands([this] { Step(); }) {}

    void Drag(int from, int to) {
        std::string error;
        ASSERT_TRUE(hands.Drag(from, to, error)) << error;
        StepSeconds(1);  // the drop and merge animations
    }
    void TapRecruit() {
        std::string error;
        ASSERT_TRUE(hands.Tap("RecruitEntry", error)) << error;
        StepSeconds(1);  // the flight to the board
    }
    // Kind and level at a board position; {0, 0} when it is empty.
    std::pair<int, int> At(int position) {
        const FightSoldierInfo* placed = Soldiers().GetFightSoldierInfoByPosition(position);
        if (!placed) return {0, 0};
        auto record = Soldiers().GetSoldierDataByRecordID(placed->Id);
        return {record->SoldierId, record->Lv};
    }
    std::string Tip() {
        auto* tips = dynamic_cast<TipsDialog*>(Dialog::GetShowingDialog(TipsDialog::Name));
        return tips ? tips->dialogContext.tipsContext : "";
    }

    PlayerHands hands;
};

TEST_F(BoardPlayTest, DragsMergeMoveAndCancelAndEveryChangeIsStoredAtOnce) {
    StartGame();
    const std::size_t records = Soldiers().collectedSoldiers.size();

    Drag(2, 2);  // released where it started
    EXPECT_EQ(At(2), std::make_pair(21, 1));

    Drag(2, 6);  // onto an empty cell
    EXPECT_EQ(At(2), std::make_pair(0, 0));
    EXPECT_EQ(At(6), std::make_pair(21, 1));

    Drag(1, 0);  // onto its equal
    EXPECT_EQ(At(0), std::make_pair(1, 2));
    EXPECT_EQ(At(1), std::make_pair(0, 0));
    EXPECT_EQ(Soldiers().collectedSoldiers.size(), records - 1) << "the merged-away stack's record goes";
    // The cells show it: the merged stack's figures and the moved one's, nothing left on the source.
    int figures = 0;
    for (int position : {0, 6})
        figures += Soldiers().GetSoldierDataByRecordID(Soldiers().GetFightSoldierInfoByPosition(position)->Id)->GetGridUnitCount();
    EXPECT_EQ(static_cast<int>(Field()->attackSoldiers.size()), figures);
    EXPECT_TRUE(Field()->FindPlaceHolder(1)->soldiers.empty());

    RestartGame();
    EXPECT_EQ(At(0), std::make_pair(1, 2));
    EXPECT_EQ(At(6), std::make_pair(21, 1));
    EXPECT_EQ(At(1), std::make_pair(0, 0));
}

TEST_F(BoardPlayTest, RecruitingPaysTheRisingPriceAndRefusesWithoutCoinsOrCells) {
    StartGame();
    ASSERT_EQ(Recruit::RecruitManager::Instance()->CalculatePrice(), 3);
    TapRecruit();
    EXPECT_EQ(Coins(), 7);
    EXPECT_EQ(At(3).second, 1) << "the recruit lands on the first free cell";
    EXPECT_EQ(Recruit::RecruitManager::Instance()->CalculatePrice(), 4);

    Player().ReduceCoins(Coins() - 2, VirtualSpendOrigin::None);
    TapRecruit();
    EXPECT_EQ(Tip(), "Not enough coin!");
    EXPECT_EQ(Coins(), 2);
    Dialog::CloseAllDialogs(false);

    // Every cell taken: nothing is paid.
    Player().AddCoins(100, VirtualEarnOrigin::None);
    const int cells = static_cast<int>(Field()->GetPlaceHolders().size());
    for (int position = 0; position < cells; ++position)
        if (!Soldiers().GetFightSoldierInfoByPosition(position))
            Soldiers().UpdateFightSoldier(position, Soldiers().AddSoldier(21, 3)->Id);
    TapRecruit();
    EXPECT_EQ(Tip(), "Grid is full!");
    EXPECT_EQ(Coins(), 102);
}

}  // namespace

namespace {

// The badge on a board position: the sprite it shows, or "" when it shows none.
std::string BadgeAt(int position) {
    Game::SoldierPlaceHolder* cell = engine::SceneManager::FindObjectOfType<GameController>()->battlefield->FindPlaceHolder(position);
    const Game::StackLevelBadge* badge = cell->levelBadge.get();
    if (!badge || !badge->gameObject().activeSelf() || !badge->plate->sprite()) return "";
    return badge->plate->sprite()->name();
}

TEST_F(BoardPlayTest, EveryStackShowsItsLevelOnItsCellThroughMergesMovesAndExchanges) {
    StartGame();
    EXPECT_EQ(BadgeAt(0), "LevelBadge1_1");  // a swordsman, tier 1, level 1
    EXPECT_EQ(BadgeAt(2), "LevelBadge1_1");  // an archer
    EXPECT_EQ(BadgeAt(3), "") << "an empty cell shows none";

    Drag(1, 0);
    EXPECT_EQ(BadgeAt(0), "LevelBadge1_2");
    EXPECT_EQ(BadgeAt(1), "") << "the merged-away stack's badge goes with it";
    Drag(0, 5);
    EXPECT_EQ(BadgeAt(5), "LevelBadge1_2");
    EXPECT_EQ(BadgeAt(0), "");
    Drag(2, 5);
    EXPECT_EQ(BadgeAt(5), "LevelBadge1_1");
    EXPECT_EQ(BadgeAt(2), "LevelBadge1_2");

    RestartGame();
    EXPECT_EQ(BadgeAt(2), "LevelBadge1_2") << "a new start shows the stored board's levels";
}

}  // namespace
