#include <gtest/gtest.h>

#include <string>

#include "engine/core/prefab.h"
#include "game/config/progression/level_manager.h"
#include "game/flow/scene_navigation.h"
#include "game/guides/guide_keys.h"
#include "game/play/player_hands.h"
#include "game/state/prefs/kv_storage.h"
#include "game/ui/dialogs/campaign_complete_dialog.h"
#include "game/ui/dialogs/chapter_complete_dialog.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/game_end_dialog.h"
#include "game/ui/screen/game_ui.h"
#include "tests/game/flow/game_test.h"

namespace {

using Dialogs::CampaignCompleteDialog;
using Dialogs::ChapterCompleteDialog;
using Dialogs::Dialog;
using Dialogs::GameEndDialog;

// The way home after a won level, through the chapter's moment when the level was the chapter's last.
class ChapterEndTest : public mf::test::GameTest {
protected:
    ChapterEndTest() : hands([this] { Step(); }) {}

    // A player at `level` of `chapter`, past the first guide and the rating request, wins the level and
    // waits for the level-end dialog.
    void WinLevel(int level, int chapter) {
        StartGame();
        Player().MoveLevelTo(level);
        Player().MoveChapterTo(chapter);
        KVStorage::SetBool(Guides::GuideKeys::FirstPlay, true);
        KVStorage::SetBool(GameUI::RateUsKey, true);
        KVStorage::Flush();
        // The restart makes the game come up on the stored level, chapter and flags, so the flush
        // has to come before it.
        RestartGame();
        Tap("PlayButton");
        // Waits at most 600 frames for the battle to begin; the assertion below turns a timeout
        // into a failure.
        for (int i = 0; i < 600 && Controller()->gameState != GameState::Play; ++i) Step();
        ASSERT_EQ(Controller()->gameState, GameState::Play);
        Field()->onWin.Invoke();
        StepSeconds(1.1);
        ASSERT_TRUE(Dialog::CheckDialogShowing(GameEndDialog::Name));
        StepSeconds(0.6);
    }
    void Tap(const std::string& element) {
        std::string error;
        ASSERT_TRUE(hands.Tap(element, error)) << error;
    }
    static bool HomeShown() { return SceneNavigation::Instance()->homePanel->activeSelf(); }
    static std::string ArenaName() {
        SceneNavigation* nav = SceneNavigation::Instance();
        return nav->gameArena && nav->gameArena->prefab() ? nav->gameArena->prefab()->name : "";
    }

    PlayerHands hands;
};

TEST_F(ChapterEndTest, TheChaptersLastLevelShowsItsMomentBeforeTheNextChaptersHomeScreen) {
    // A fatal assertion inside a helper only leaves the helper. This wrapper ends the test too, so
    // nothing below runs on a half-made state.
    ASSERT_NO_FATAL_FAILURE(WinLevel(20, 3));  // the last of chapter 3; chapter 4 is the next arena
    // The chapter moves on with the win itself, before the dialog, which must still name chapter 3
    // as the finished one.
    EXPECT_EQ(Player().CurrentChapter, 4);
    Tap("ContinueButton");
    auto* moment = dynamic_cast<ChapterCompleteDialog*>(Dialog::GetShowingDialog(ChapterCompleteDialog::Name));
    ASSERT_NE(moment, nullptr);
    EXPECT_EQ(moment->titleTxt->text, "Chapter 3 complete!");
    EXPECT_EQ(moment->nextTxt->text, "Chapter 4 begins");
    EXPECT_FALSE(HomeShown()) << "the moment comes before the home screen";
    EXPECT_EQ(ArenaName(), "PlainOfWar");

    // The extra 0.2 s puts the check just past the dialog's end. Only then has the arena changed.
    StepSeconds(ChapterCompleteDialog::Duration + 0.2);
    EXPECT_FALSE(Dialog::CheckDialogShowing(ChapterCompleteDialog::Name)) << "a short moment, over by itself";
    EXPECT_TRUE(HomeShown());
    EXPECT_EQ(ArenaName(), "FrostGarden");
    EXPECT_EQ(Controller()->gameUi->playButtonTxt->text, "Level 4-1");
}

TEST_F(ChapterEndTest, OtherLevelsGoStraightHome) {
    // Level 19 is one short of the chapter's last, so the same tap leads home with no wait.
    ASSERT_NO_FATAL_FAILURE(WinLevel(19, 3));
    Tap("ContinueButton");
    EXPECT_FALSE(Dialog::CheckDialogShowing(ChapterCompleteDialog::Name));
    EXPECT_TRUE(HomeShown());
}

// The campaign's end: the first win of the last level shows what the player achieved, once for good; the
// home screen then shows the campaign finished and the last level stays to be replayed for coins.
TEST_F(ChapterEndTest, TheFirstWinOfTheLastLevelShowsTheCampaignsMomentOnceAndTheHomeScreenShowsItFinished) {
    ASSERT_NO_FATAL_FAILURE(WinLevel(LevelManager::MaxLevel, 7));
    EXPECT_TRUE(LevelManager::CampaignComplete()) << "stored with the win";
    const int paid = Coins();
    Tap("ContinueButton");
    auto* moment = dynamic_cast<CampaignCompleteDialog*>(Dialog::GetShowingDialog(CampaignCompleteDialog::Name));
    ASSERT_NE(moment, nullptr);
    EXPECT_FALSE(Dialog::CheckDialogShowing(ChapterCompleteDialog::Name)) << "the last level finishes no chapter";
    EXPECT_EQ(moment->levelsTxt->text, "All 55 levels won");
    EXPECT_EQ(moment->recruitsTxt->text, "3 soldiers recruited") << "the first start's free three";
    EXPECT_EQ(moment->strongestTxt->text, "Strongest: Swordsman, level 1");
    StepSeconds(ChapterCompleteDialog::Duration + 1);
    EXPECT_TRUE(Dialog::CheckDialogShowing(CampaignCompleteDialog::Name)) << "it waits to be read";
    EXPECT_FALSE(HomeShown());

    Tap("CampaignContinueButton");
    Step();
    EXPECT_FALSE(Dialog::CheckDialogShowing(CampaignCompleteDialog::Name));
    EXPECT_TRUE(HomeShown());
    GameUI* ui = Controller()->gameUi.get();
    EXPECT_EQ(ui->playButtonTxt->text, "Replay 7-5");
    EXPECT_TRUE(ui->campaignBadge->activeInHierarchy());

    // Replayed for coins: a win pays, and no moment comes again, not after a restart either.
    for (int replay = 0; replay < 2; ++replay) {
        SCOPED_TRACE(replay);
        if (replay == 1) RestartGame();
        Tap("PlayButton");
        for (int i = 0; i < 600 && Controller()->gameState != GameState::Play; ++i) Step();
        ASSERT_EQ(Controller()->gameState, GameState::Play);
        const int before = Coins();
        Field()->onWin.Invoke();
        StepSeconds(1.6);
        EXPECT_GT(Coins(), before);
        Tap("ContinueButton");
        Step();
        EXPECT_FALSE(Dialog::CheckDialogShowing(CampaignCompleteDialog::Name));
        EXPECT_TRUE(HomeShown());
        EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), LevelManager::MaxLevel);
        EXPECT_EQ(Controller()->gameUi->playButtonTxt->text, "Replay 7-5");
    }
    EXPECT_GT(Coins(), paid);
}

}  // namespace
