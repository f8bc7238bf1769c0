/*
 * Plays the whole game from the launcher through the home screen, a battle and the level's end,
 * and checks what each stage shows, pays and stores. The fixture's helpers follow that path: press
 * play, step until the level ends, go home. Some tests let the battle run its course, while others
 * fire the battlefield's win event to end it at once. To reach later levels, tests move the stored
 * level and chapter and then go home, which brings the arena and map into line with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/player_prefs.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/audio_controller.h"
#include "game/battle/enemy_generator.h"
#include "game/config/progression/level_manager.h"
#include "game/economy/coins/battle_earn_coins_bar.h"
#include "game/economy/idle/idle_controller.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/economy/rewards_manager.h"
#include "game/flow/launcher_controller.h"
#include "game/flow/scenes.h"
#include "game/flow/test_level.h"
#include "game/flow/time_manager.h"
#include "game/guides/guide_keys.h"
#include "game/state/prefs/kv_storage.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/game_end_dialog.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/screen/control_strip.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/screen/idle_trigger.h"
#include "game/ui/screen/level_progress_bar.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/flow/game_test.h"

namespace {

using Dialogs::Dialog;
using Dialogs::GameEndDialog;

// Time here is counted in stepped frames, not real seconds. At the 60 frames a second that
// RunBattle reckons with, the 600 frames PlayLevel allows are ten seconds of game time.
class GameFlowTest : public mf::test::GameTest {
protected:
    // The home screen's play button, then frames until the battle intro has closed and the level runs.
    void PlayLevel() {
        GameUI* ui = Controller()->gameUi.get();
        ASSERT_NE(ui, nullptr);
        Tap(ui->playButton->rectTransform());
        ASSERT_TRUE(Dialog::CheckDialogShowing(Dialogs::BattleDialog::Name));
        for (int i = 0; i < 600 && Controller()->gameState != GameState::Play; ++i) Step();
        ASSERT_EQ(Controller()->gameState, GameState::Play);
    }
    // Frames until the level has ended; false when it did not end within `seconds` of game time.
    bool RunBattle(double seconds) {
        // A limit of 240 seconds is 14400 frames at most; the loop leaves earlier, in the first
        // frame where the state is no longer Play.
        for (int i = 0; i < static_cast<int>(seconds * 60) && Controller()->gameState == GameState::Play; ++i) Step();
        // A battle still running at the limit is in Play and gives false, so callers can tell a
        // timeout from an ended level.
        return Controller()->gameState == GameState::Stop;
    }
    // The level-end dialog's exit: back home, ready for the next (or the same) level.
    void GoHome() {
        // Open dialogs are closed first, then home is requested and given one frame. The tests
        // look at the panels, arena and map right after that frame.
        Dialog::CloseAllDialogs(false);
        FlowNavigation::RequestHome();
        Step();
    }
    // The events of the host's analytics log, by name, with their parameter texts.
    std::vector<std::pair<std::string, std::string>> AnalyticsEvents() {
        // Reads the log from its beginning on each call, so the result holds the events of the
        // test so far, in order. A log that cannot be opened gives an empty list.
        std::vector<std::pair<std::string, std::string>> events;
        std::ifstream log(dataDir() / "analytics.log");
        for (std::string line; std::getline(log, line);) {
            // With exceptions turned off, a line that is not valid JSON comes back as a discarded
            // value and is skipped.
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded()) events.emplace_back(j.value("name", ""), j.value("params", ""));
        }
        return events;
    }
    static std::string ArenaName() {
        SceneNavigation* nav = SceneNavigation::Instance();
        // Without an arena or its prefab the name is empty, so a comparison fails with a readable
        // message where a null pointer would crash.
        return nav->gameArena && nav->gameArena->prefab() ? nav->gameArena->prefab()->name : "";
    }
    static bool HomeShown() {
        SceneNavigation* nav = SceneNavigation::Instance();
        // Both panels are checked, because the home panel alone could be active with the game
        // panel still over it.
        return nav->homePanel->activeSelf() && !nav->gamePanel->activeSelf();
    }
};

TEST_F(GameFlowTest, FirstStartWaitsForTheDataThenShowsTheHomeScreenWithThreeFreeRecruits) {
    Boot();
    const int frames = RunToMain();
    // RunToMain gives -1 on a timeout, so this one comparison also catches a main scene that never
    // started.
    ASSERT_GT(frames, 1) << "the launcher should wait over several frames for the first import";
    EXPECT_TRUE(HomeShown());
    EXPECT_EQ(ArenaName(), "PlainOfWar");
    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(Field()->gameObject().prefab()->name, "map_1");
    EXPECT_EQ(Controller()->gameState, GameState::Stop);

    EXPECT_EQ(Coins(), 10);
    // Positions 0 and 1 hold kind 1 and position 2 holds kind 21, all at level 1. Position 3 is
    // checked below to be the first empty one.
    const int kinds[] = {1, 1, 21};
    for (int position = 0; position < 3; ++position) {
        const FightSoldierInfo* placed = Soldiers().GetFightSoldierInfoByPosition(position);
        ASSERT_NE(placed, nullptr) << position;
        auto record = Soldiers().GetSoldierDataByRecordID(placed->Id);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->SoldierId, kinds[position]);
        EXPECT_EQ(record->Lv, 1);
    }
    EXPECT_EQ(Soldiers().GetFightSoldierInfoByPosition(3), nullptr);
    // With the null sound device no sound has been computed, though the sources play them by their lengths.
    ASSERT_NE(AudioController::Instance(), nullptr);
    // Needed for the loop below to mean something: over an empty list it would pass without
    // checking a single sound.
    EXPECT_FALSE(AudioController::Instance()->soundInfos.empty());
    for (const AudioController::SoundInfo& sound : AudioController::Instance()->soundInfos)
        EXPECT_FALSE(sound.audioClip->samplesMade()) << sound.audioClip->name();
}

TEST_F(GameFlowTest, AWonLevelPaysOnceAdvancesAndShowsTheWinDialogASecondLater) {
    StartGame();
    PlayLevel();
    // Read once the level is running, so the difference afterwards is what this battle paid and
    // nothing else.
    const int before = Coins();
    ASSERT_TRUE(RunBattle(240)) << "level 1 did not end";
    ASSERT_EQ(LevelManager::Instance()->CurrentLevel(), 2) << "level 1 should be won by the free recruits";
    const int paid = Coins() - before;
    // The second argument is the number of enemies left alive, 0 for a win. The level data is
    // asked for by number, because the current level is already 2 here.
    EXPECT_EQ(paid, RewardsManager::GetCompleteRewards(*LevelManager::Instance()->GetLevelData(1), 0).at(0).rewardItemNum);

    EXPECT_FALSE(Dialog::CheckDialogShowing(GameEndDialog::Name));
    StepSeconds(0.5);
    EXPECT_FALSE(Dialog::CheckDialogShowing(GameEndDialog::Name));
    // Together with the 0.5 s above this makes 1.1 s, just past the one-second delay of the win
    // dialog.
    StepSeconds(0.6);
    EXPECT_TRUE(Dialog::CheckDialogShowing(GameEndDialog::Name));

    // The host's analytics log has the level's story, with the parameter texts.
    const std::vector<std::pair<std::string, std::string>> events = AnalyticsEvents();
    // The info text is the level and the coin balance: 1@10 is level 1 with the ten starting
    // coins. The payment still carries level 1 but already the new balance, and level 2 appears
    // only in the last event, so the coins must be paid before the level moves on.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"level_start", R"({"info":"1@10","ext":"0001_0001"})"},
        {"earn_virtual_currency",
         R"({"info":"1@)" + std::to_string(before + paid) + R"(","ext":"2_1","virtual_currency_name":"Coins","value":")" +
             std::to_string(paid) + R"("})"},
        {"level_up", R"({"info":"2@)" + std::to_string(before + paid) + R"(","ext":"0002_0002"})"},
    };
    // Compares the full list, so an extra, missing or reordered event fails as well.
    EXPECT_EQ(events, expected);

    // A second win notice, with the level over, pays nothing.
    Field()->onWin.Invoke();
    EXPECT_EQ(Coins(), before + paid);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), 2);

    // Level 2 is on the same map: the battlefield stays, and its win still counts once.
    Game::Battle::Battlefield* field = Field();
    GoHome();
    EXPECT_TRUE(HomeShown());
    // Compares addresses: the very same battlefield object must still be there, not a fresh copy
    // of the same map.
    EXPECT_EQ(Field(), field);
    PlayLevel();
    const int atLevel2 = Coins();
    // Ends level 2 without a fight; the payment and the new level are expected at once, with no
    // frame in between.
    Field()->onWin.Invoke();
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), 3);
    EXPECT_GT(Coins(), atLevel2);
    const int afterLevel2 = Coins();
    Field()->onWin.Invoke();
    EXPECT_EQ(Coins(), afterLevel2);

    // A new process reads everything back.
    RestartGame();
    // Level, coins and board must all come back from storage: position 2 is still taken and
    // position 3 still free.
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), 3);
    EXPECT_EQ(Coins(), afterLevel2);
    EXPECT_NE(Soldiers().GetFightSoldierInfoByPosition(2), nullptr);
    EXPECT_EQ(Soldiers().GetFightSoldierInfoByPosition(3), nullptr);
}

TEST_F(GameFlowTest, ALostLevelPaysForTheKillsAndStaysOnTheLevel) {
    StartGame();
    // Nobody on the board: every enemy walks through.
    Soldiers().RemoveAllFightSoldiers();
    // The soldiers were removed from the store; the restart builds the board again from it, now
    // empty.
    RestartGame();
    PlayLevel();
    const int before = Coins();
    ASSERT_TRUE(RunBattle(240));
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), 1);
    // Counted after the end: the enemies still on the field are the ones not killed, and the
    // reward is worked out from that number.
    const int alive = static_cast<int>(Field()->Enemies().size());
    EXPECT_EQ(Coins() - before,
              RewardsManager::GetCompleteRewards(*LevelManager::Instance()->GetLevelData(1), alive).at(0).rewardItemNum);
    // No time is stepped between the end of the battle and this check, unlike the second a win
    // dialog takes.
    EXPECT_TRUE(Dialog::CheckDialogShowing(GameEndDialog::Name)) << "the failure dialog shows at once";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameFlowTest, TheEarnedCoinsBarOfAWonLevelAddsUpToWhatItPaidTheWinningKillIncluded) {
    StartGame();
    // Level 4 pays 2 coins a kill and level 5, where its win moves the player, 3: the winning kill, which
    // ends the level before its coins show, still shows level 4's.
    ASSERT_NE(RewardsManager::CalculateEnemyRewardCoins(4), RewardsManager::CalculateEnemyRewardCoins(5));
    // The jump also moves the player to its own level, so level 4 must be set after it or it would
    // be overwritten.
    TestLevel::Find()->OnTestLevel();  // the army of level 5
    Player().MoveLevelTo(4);
    GoHome();
    PlayLevel();
    const int before = Coins();
    ASSERT_TRUE(RunBattle(240));
    ASSERT_EQ(LevelManager::Instance()->CurrentLevel(), 5) << "the army should win level 4";
    // Had the last kill been shown at level 5's rate, 3 coins in place of 2, the bar would stand
    // one coin above the payment.
    EXPECT_EQ(Controller()->gameUi->earnCoinsBar->earnCoins, Coins() - before);
}

TEST_F(GameFlowTest, WinningTheLastLevelOfAChapterSwapsTheArenaAndTheMapAndKeepsTheSpeedChoice) {
    StartGame();
    // Level and chapter are moved by separate calls and must be given as a fitting pair: level 20
    // is the last of chapter 3.
    Player().MoveLevelTo(20);
    Player().MoveChapterTo(3);
    GoHome();
    // Kept only to compare addresses. The arena is replaced later in the test, so this pointer
    // must not be followed after that.
    engine::GameObject* plain = SceneNavigation::Instance()->gameArena.get();
    GoHome();
    EXPECT_EQ(SceneNavigation::Instance()->gameArena.get(), plain) << "going home twice keeps the arena";
    EXPECT_EQ(Field()->gameObject().prefab()->name, "map_2");

    // The speed toggle is open from chapter 2; the player has it on.
    engine::PlayerPrefs::SetInt(ControlStrip::SpeedUpKey, 1);
    PlayLevel();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    // The win resets the running time scale from 1.5 to 1 but must leave the stored choice alone.
    // The two checks below keep these apart.
    Field()->onWin.Invoke();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "every level ends at normal speed";
    EXPECT_TRUE(TimeManager::Instance().isSpeedUp()) << "the choice stays for the next level";
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), 21);
    EXPECT_EQ(Player().CurrentChapter, 4);
    // Level and chapter have already moved on with the win; the new arena and map are checked only
    // after going home.
    GoHome();
    EXPECT_EQ(ArenaName(), "FrostGarden");
    EXPECT_NE(SceneNavigation::Instance()->gameArena.get(), plain);
    EXPECT_EQ(Field()->gameObject().prefab()->name, "map_3");
    PlayLevel();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f) << "the stored choice is applied again";
}

}  // namespace

namespace {

TEST_F(GameFlowTest, TheLastLevelIsReplayedWithoutALevelUpAndTheHomeScreenShowsTheCampaignComplete) {
    StartGame();
    KVStorage::SetBool(GameUI::RateUsKey, true);  // the rating offer is not this test's business
    Player().MoveLevelTo(LevelManager::MaxLevel);
    Player().MoveChapterTo(LevelManager::GetChapterByLevel(LevelManager::MaxLevel));
    GoHome();
    // Two rounds, so that the second also starts from a state left by a win on the last level.
    for (int replay = 0; replay < 2; ++replay) {
        PlayLevel();
        Field()->onWin.Invoke();
        EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), LevelManager::MaxLevel);
        EXPECT_EQ(Player().CurrentChapter, 7);
        StepSeconds(1.1);  // the win dialog, whose exit goes home
        GoHome();
    }
    int starts = 0, levelUps = 0;
    for (const auto& [name, params] : AnalyticsEvents()) {
        // A comparison adds 1 when it holds and 0 when it does not, so the sums count the events
        // of each name.
        starts += name == "level_start";
        levelUps += name == "level_up";
    }
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(levelUps, 0) << "a win that leaves the level where it was is no level-up";

    LevelProgressBar* bar = Controller()->levelProgressBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->nextChapter->gameObject().activeInHierarchy()) << "no chapter 8 to come";
    EXPECT_TRUE(bar->campaignTrophy->gameObject().activeInHierarchy());
    EXPECT_EQ(bar->nextChapterBadge->sprite(), bar->badgeComplete.get());
}

// The enemies come out of the gates: a player who cannot see them cannot tell where the roads begin.
TEST_F(GameFlowTest, TheHomeScreensChapterBarLeavesTheGatesOfEveryMapInSight) {
    StartGame();
    const struct {
        int level, chapter;
        const char* map;
    } homes[] = {{1, 1, "map_1"}, {8, 2, "map_2"}, {21, 4, "map_3"}};
    // One level for each of the three maps, with the chapter that belongs to it.
    for (const auto& home : homes) {
        SCOPED_TRACE(home.map);
        Player().MoveLevelTo(home.level);
        Player().MoveChapterTo(home.chapter);
        GoHome();
        // Stops here if another map is loaded, since measuring its gates would say nothing about
        // the one named in the trace.
        ASSERT_EQ(Field()->gameObject().prefab()->name, home.map);
        // No frame is drawn in the test, so the layout is brought up to date by hand before the
        // bar's corners are read.
        engine::CanvasUpdate::Run();
        const engine::Camera* uiCam = CameraController::Instance()->uiCamera.get();
        // Starts far above the screen so that the first corner replaces it; the lowest corner is
        // what remains.
        float barBottom = 1e9f;
        for (const engine::Vector3& corner :
             Controller()->levelProgressBar->GetComponent<engine::RectTransform>()->GetWorldCorners())
            barBottom = std::min(barBottom, engine::RectTransformUtility::WorldToScreenPoint(uiCam, corner).y);
        // The bar is seen by the interface camera and the gates by the main one. World positions
        // of the two cannot be compared, so both are turned into screen points.
        const engine::Camera* cam = CameraController::Instance()->mainCamera.get();
        ASSERT_FALSE(Field()->enemyGenerators.empty());
        for (const auto& gate : Field()->enemyGenerators) {
            // Measures the quad the sprite is drawn with, not the gate's own position, because the
            // picture can reach above that point.
            const engine::SpriteQuad picture = gate->GetComponent<engine::SpriteRenderer>()->BuildQuad(cam);
            float gateTop = -1e9f;
            for (const engine::Vector3& p : picture.positions)
                gateTop = std::max(gateTop, cam->WorldToScreenPoint(p).y);
            // Screen height grows upwards, so the gate's highest point must lie strictly below the
            // bar's lowest.
            EXPECT_LT(gateTop, barBottom);
        }
    }
}

TEST_F(GameFlowTest, TheHomeScreenLeftAloneFightsTheIdleBattleUntilPlayIsPressed) {
    StartGame();
    // A player past the first guide: while a guide shows, the home screen is not left alone.
    KVStorage::SetBool(Guides::GuideKeys::FirstPlay, true);
    // Stops one second short of the delay; the two seconds that follow end one second past it, so
    // the start is pinned from both sides.
    StepSeconds(IdleTrigger::IdleDelay - 1);
    EXPECT_EQ(Controller()->gameState, GameState::Stop);
    StepSeconds(2);
    ASSERT_EQ(Controller()->gameState, GameState::Idle);
    StepSeconds(5);
    EXPECT_FALSE(Field()->Enemies().empty()) << "the idle battle runs on the home screen";
    const int coins = Coins();

    PlayLevel();
    EXPECT_EQ(Coins(), coins) << "idle kills pay nothing";
    // PlayLevel returns in the first frame of Play. An enemy on the field now would be left over
    // from the idle battle.
    EXPECT_TRUE(Field()->Enemies().empty()) << "the level starts from its own first wave";
    EXPECT_FALSE(Controller()->idleController->IsIdle());
}

}  // namespace

namespace {

TEST_F(GameFlowTest, TheDeveloperJumpTurnsTheRewardsUpToLevelFiveIntoAnArmy) {
    StartGame();
    TestLevel* control = TestLevel::Find();
    ASSERT_NE(control, nullptr);
    // Find must reach the control although its object is inactive, which is also why the test
    // calls it directly and taps nothing.
    EXPECT_FALSE(control->gameObject().activeSelf()) << "never shown";
    control->OnTestLevel();
    Step();
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), TestLevel::JumpLevel);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(HomeShown());
    // The board shows the army the store now holds, from position 0 on.
    int figures = 0;
    // A stack counts as several figures according to its record, so the field is compared with the
    // sum of the figures, not with the number of stacks.
    for (const auto& placement : Soldiers().fightSoldierInfos)
        figures += Soldiers().GetSoldierDataByRecordID(placement->Id)->GetGridUnitCount();
    ASSERT_NE(Soldiers().GetFightSoldierInfoByPosition(0), nullptr);
    EXPECT_EQ(static_cast<int>(Field()->attackSoldiers.size()), figures);
    // More than the three free recruits, so the jump must have recruited some itself.
    EXPECT_GT(Recruit::RecruitManager::Instance()->TotalRecruitNum(), 3);
}

}  // namespace

namespace {

TEST_F(GameFlowTest, WhenTheDataCannotBeOpenedTheLauncherSaysWhyAndStays) {
    // A data folder that is a file: nothing can be created in it.
    const auto blocked = dataDir() / "blocked";
    // The unnamed stream creates the file and closes it at the end of the statement, before the
    // path is used as a data folder.
    std::ofstream(blocked) << "not a folder";
    engine::Application::SetPersistentDataPath(blocked);
    Boot();
    EXPECT_EQ(RunToMain(120), -1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), Scenes::Launcher);
    auto* launcher = engine::SceneManager::FindObjectOfType<LauncherController>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->errorPanel->activeInHierarchy());
    EXPECT_FALSE(launcher->loadingIndicator->activeInHierarchy());
    EXPECT_NE(launcher->errorText->text.find(Database::LastError()), std::string::npos);
    // Gives the check above its worth: an empty error text would be found in whatever the launcher
    // shows.
    EXPECT_FALSE(Database::LastError().empty());
    // The path belongs to the whole process, so it is set back to the fixture's folder before the
    // test ends.
    engine::Application::SetPersistentDataPath(dataDir());
}

}  // namespace
