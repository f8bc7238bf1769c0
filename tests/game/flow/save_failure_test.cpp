#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/board/soldier_place_holder.h"
#include "game/config/progression/level_manager.h"
#include "game/economy/idle/idle_rewards_manager.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/play/player_hands.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/game_end_dialog.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/flow/game_test.h"
#include "tests/support/failing_disk.h"

namespace {

using Dialogs::Dialog;
using Dialogs::GameEndDialog;
using Dialogs::TipsDialog;

// What the player has, as far as an action can change it: in memory, and as the board shows it.
struct Progress {
    int level = 0, coins = 0, recruits = 0;
    std::map<int, std::pair<int, int>> board;  // position → kind, level (the store's placements)
    std::map<int, std::pair<int, int>> cells;  // position → kind, level (what the cells hold)
    std::map<int, int> figures;                // position → figures in the cell
    float idleRemain = 0;
    int idleClaim = 0;
    bool operator==(const Progress&) const = default;
};

// Every player action on a disk that fills up: the action is refused and undone, the player is told
// why, and the game goes on; once there is room again the same action goes through.
class SaveFailureTest : public mf::test::GameTest {
protected:
    SaveFailureTest() : hands([this] { Step(); }) {}
    // The database closes while the failing disk is still under it.
    void TearDown() override { Restart(); }

    Progress Now() {
        Progress p;
        p.level = LevelManager::Instance()->CurrentLevel();
        p.coins = Coins();
        p.recruits = Recruit::RecruitManager::Instance()->TotalRecruitNum();
        for (const auto& f : Soldiers().fightSoldierInfos) {
            auto record = Soldiers().GetSoldierDataByRecordID(f->Id);
            p.board[f->boardPosition] = record ? std::make_pair(record->SoldierId, record->Lv) : std::make_pair(-1, -1);
        }
        for (Game::SoldierPlaceHolder* cell : Field()->GetPlaceHolders()) {
            if (cell->SoldierData) p.cells[cell->Position] = {cell->SoldierData->SoldierId, cell->SoldierData->Lv};
            if (!cell->soldiers.empty()) p.figures[cell->Position] = static_cast<int>(cell->soldiers.size());
        }
        p.idleRemain = IdleRewardsManager::Instance()->coinRemain;
        p.idleClaim = IdleRewardsManager::Instance()->lastClaimTimestamp;
        return p;
    }
    std::string Tip() {
        auto* tips = dynamic_cast<TipsDialog*>(Dialog::GetShowingDialog(TipsDialog::Name));
        return tips ? tips->dialogContext.tipsContext : "";
    }
    void Drag(int from, int to) {
        std::string error;
        ASSERT_TRUE(hands.Drag(from, to, error)) << error;
        StepSeconds(1);
    }
    void TapRecruit() {
        std::string error;
        ASSERT_TRUE(hands.Tap("RecruitEntry", error)) << error;
        StepSeconds(1);
    }

    mf::test::FailingDisk disk;  // made before the game opens its database
    PlayerHands hands;
};

TEST_F(SaveFailureTest, AnActionOnAFullDiskIsUndoneAndSaidAndGoesThroughOnceThereIsRoom) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"recruit", [this] { TapRecruit(); }},
        {"merge", [this] { Drag(1, 0); }},
        {"exchange", [this] { Drag(2, 0); }},
        {"move", [this] { Drag(2, 9); }},
        {"idle claim", [] { IdleRewardsManager::Instance()->ClaimRewards(25.5f, 2000000000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        const Progress before = Now();
        disk.Fail(SQLITE_FULL);
        c.act();
        EXPECT_GT(disk.refused(), 0) << "the action wrote nothing";
        EXPECT_EQ(Now(), before) << "the refused action changed the game";
        EXPECT_EQ(Tip(), "Progress could not be saved: the disk is full.");

        disk.Heal();
        RestartGame();
        EXPECT_EQ(Now(), before) << "the file changed";
        c.act();
        EXPECT_NE(Now(), before) << "the action should go through on a healed disk";
        Restart();
    }
}

TEST_F(SaveFailureTest, AWonLevelThatCannotBeStoredStillEndsAndSaysItWasNotKept) {
    StartGame();
    GameUI* ui = Controller()->gameUi.get();
    Tap(ui->playButton->rectTransform());
    for (int i = 0; i < 600 && Controller()->gameState != GameState::Play; ++i) Step();
    ASSERT_EQ(Controller()->gameState, GameState::Play);
    const Progress before = Now();

    disk.Fail(SQLITE_IOERR);
    Field()->onWin.Invoke();
    StepSeconds(1.2);
    auto* end = dynamic_cast<GameEndDialog*>(Dialog::GetShowingDialog(GameEndDialog::Name));
    ASSERT_NE(end, nullptr) << "the battle must not stay on screen for ever";
    EXPECT_TRUE(end->dialogContext.IsWin);
    EXPECT_TRUE(end->dialogContext.rewardContexts.empty()) << "nothing was paid, so nothing flies";
    EXPECT_EQ(end->notSavedTxt->text,
              "Progress could not be saved: the disk could not be written. This result was not kept: the level "
              "stays as it was.");
    EXPECT_TRUE(end->notSavedTxt->gameObject().activeInHierarchy());
    EXPECT_FALSE(end->videoButton->activeSelf()) << "no bonus to offer on a reward that was not paid";
    EXPECT_EQ(Now(), before);

    // The way home is open, and the same level can be played and won once the disk works again.
    end->OnContinueClick();
    Step();
    EXPECT_TRUE(SceneNavigation::Instance()->homePanel->activeSelf());
    disk.Heal();
    Tap(ui->playButton->rectTransform());
    for (int i = 0; i < 600 && Controller()->gameState != GameState::Play; ++i) Step();
    Field()->onWin.Invoke();
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), before.level + 1);
    EXPECT_GT(Coins(), before.coins);
}

}  // namespace
