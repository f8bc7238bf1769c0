/*
 * Drives the whole game through key presses, taps and window events, and checks when the pause
 * opens, what it stops and what resuming gives back. The fixture brings the game to a known state
 * and steps it after each input, since the effects are read from the running game afterwards. One
 * parameterised test runs a table of pause and resume pairs through a single battle, at normal and
 * at raised speed. Two further tests cover the home screen, where the same keys mean other things,
 * and a playing video, which keeps the keys from the dialogs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/player_prefs.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/audio/audio_controller.h"
#include "game/battle/battle_soldier.h"
#include "game/board/board_cursor.h"
#include "game/guides/guide_keys.h"
#include "game/platform/ads/android_ad_bridge.h"
#include "game/platform/host_messages.h"
#include "game/play/player_hands.h"
#include "game/state/prefs/kv_storage.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/screen/control_strip.h"
#include "tests/game/flow/game_test.h"

namespace {

using Dialogs::Dialog;
using Dialogs::PauseDialog;

// The pause and the menu of the whole game, opened and closed the ways a player has.
class PauseTest : public mf::test::GameTest {
protected:
    // The hands get the fixture's own Step as a callback, so a tap can advance the same game the
    // test is looking at.
    PauseTest() : hands([this] { Step(); }) {}

    // A returning player (past the first guide) in the second chapter, where the speed toggle works.
    void StartInChapterTwo(bool spedUp) {
        // Progress is changed on a running game, then the game is restarted so that it comes up
        // with these values. The flush comes before the restart, so the guide flag is written by
        // then.
        StartGame();
        Player().MoveLevelTo(6);
        Player().MoveChapterTo(2);
        KVStorage::SetBool(Guides::GuideKeys::FirstPlay, true);
        KVStorage::Flush();
        engine::PlayerPrefs::SetInt(ControlStrip::SpeedUpKey, spedUp ? 1 : 0);
        RestartGame();
    }
    // Both waits are bounded, so a battle that never starts or never sends an enemy fails the
    // assertion after the loop instead of hanging the run.
    void PlayLevel() {
        Tap("PlayButton");
        for (int i = 0; i < 600 && Controller()->gameState != GameState::Play; ++i) Step();
        ASSERT_EQ(Controller()->gameState, GameState::Play);
        for (int i = 0; i < 1200 && Field()->Enemies().empty(); ++i) Step();  // the first wave on its way
        ASSERT_FALSE(Field()->Enemies().empty());
    }
    void Tap(const std::string& element) {
        std::string error;
        ASSERT_TRUE(hands.Tap(element, error)) << error;
    }
    // One step sees the key down and one sees it released, so two calls with the same key count as
    // two separate presses: Escape to pause, Escape again to resume.
    void Key(engine::KeyCode key) {
        engine::Input::PressKey(key);
        Step();
        engine::Input::ReleaseKey(key);
        Step();
    }
    // Copies of the positions, with empty entries skipped. Comparing two such lists also notices
    // an enemy that was added or removed, as the sizes then differ.
    static std::vector<engine::Vector3> EnemyPlaces() {
        std::vector<engine::Vector3> places;
        for (const auto& enemy : Field()->Enemies())
            if (enemy) places.push_back(enemy->position());
        return places;
    }
    static float MusicVolume() { return AudioController::Instance()->backgroundMusic->volume; }

    PlayerHands hands;
};

// The two halves are stored as functions because they run later, with the checks on the paused
// game in between.
struct Way {
    const char* name;
    std::function<void()> pause, resume;
};

// The parameter says whether the battle runs sped up.
class PauseWaysTest : public PauseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PauseWaysTest, EveryWayOfPausingStopsTheBattleAndResumingGivesBackItsTimeScale) {
    const bool spedUp = GetParam();
    const float speed = spedUp ? 1.5f : 1.0f;
    StartInChapterTwo(spedUp);
    PlayLevel();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), speed);

    using K = engine::KeyCode;
    // All the ways run in turn in the same battle, so each resume has to leave it running for the
    // next entry.
    const Way ways[] = {
        {"Escape", [this] { Key(K::Escape); }, [this] { Key(K::Escape); }},
        {"P", [this] { Key(K::P); }, [this] { Key(K::P); }},
        {"Space", [this] { Key(K::Space); }, [this] { Key(K::Space); }},
        {"Buttons", [this] { Tap("PauseButton"); }, [this] { Tap("ResumeButton"); }},
        // The window's focus lost, or the window minimised: the pause is there when the player comes back.
        {"FocusLost",
         [this] {
             engine::Application::SetFocus(false);
             Step(30);
             engine::Application::SetFocus(true);
             Step();
         },
         [this] { Tap("ResumeButton"); }},
        {"Minimised",
         [this] {
             engine::Application::SetMinimised(true);
             Step(30);
             engine::Application::SetMinimised(false);
             Step();
         },
         [this] { Key(K::Escape); }},
        // Whatever closes every dialog (a level's end, the shop's opener) resumes too.
        {"ClosedWithTheRest", [this] { Key(K::P); }, [] { Dialog::CloseAllDialogs(); }},
        // The settings over the pause keep it; closing them leaves the pause, which then resumes.
        {"ThroughTheSettings",
         [this] {
             Key(K::Escape);
             StepSeconds(0.6);
             Tap("PauseSettingsButton");
         },
         [this] {
             // This Escape must close only the settings. Were the pause to go with them, the Space
             // below would open a new pause instead of resuming.
             Key(K::Escape);
             EXPECT_TRUE(PauseDialog::IsPaused()) << "closing the settings goes back to the pause";
             Key(K::Space);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.pause();
        EXPECT_TRUE(PauseDialog::IsPaused());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_LE(MusicVolume(), AudioController::LoweredMusicVolume);
        // Enemies must be there: two empty lists would be equal and prove nothing about standing
        // still.
        const std::vector<engine::Vector3> before = EnemyPlaces();
        ASSERT_FALSE(before.empty());
        StepSeconds(1);
        EXPECT_EQ(EnemyPlaces(), before) << "nothing moves while paused";
        EXPECT_EQ(Controller()->gameState, GameState::Play);

        way.resume();
        EXPECT_FALSE(PauseDialog::IsPaused());
        // Compared exactly, not nearly: 1.5 and 1.0 are both exact as floats, so a restored speed
        // has no rounding to excuse.
        EXPECT_EQ(engine::Time::timeScale(), speed) << "exactly the battle's own speed";
        // Time for the music to rise again and for the enemies to leave the places noted during
        // the pause.
        StepSeconds(0.6);
        EXPECT_FLOAT_EQ(MusicVolume(), 1.0f) << "the music is back to full volume";
        EXPECT_NE(EnemyPlaces(), before) << "the battle goes on";
    }
}

// The generator ends the test names in Normal or SpedUp instead of an index.
INSTANTIATE_TEST_SUITE_P(Speeds, PauseWaysTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SpedUp" : "Normal"; });

TEST_F(PauseTest, AtHomeEscapeOpensTheMenuUnlessAGuideShowsOrTheCursorCarriesAStack) {
    // The very first home screen shows the play guide: a back request leaves it where it is.
    StartGame();
    StepSeconds(1);
    ASSERT_TRUE(Dialog::CheckDialogShowing("CommonGuideDialog"));
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(Dialog::CheckDialogShowing("CommonGuideDialog"));
    EXPECT_FALSE(PauseDialog::IsPaused());

    StartInChapterTwo(false);
    StepSeconds(1);
    ASSERT_FALSE(Dialog::HasDialogShowing());
    Key(engine::KeyCode::P);
    Key(engine::KeyCode::Space);
    EXPECT_FALSE(PauseDialog::IsPaused()) << "P and Space pause battles only";
    // At home Space is the board cursor's: it picks the first stack up, and Escape first puts it back.
    ASSERT_NE(Game::BoardCursor::Current(), nullptr);
    EXPECT_TRUE(Game::BoardCursor::Current()->carrying());
    // Each Escape does one thing: this one only puts the stack down, and the next opens the menu.
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Game::BoardCursor::Current()->carrying());
    EXPECT_FALSE(PauseDialog::IsPaused());
    Key(engine::KeyCode::Escape);
    // The cast gives null both when no dialog is shown and when it is of another type, so the
    // assertion covers both.
    auto* menu = dynamic_cast<PauseDialog*>(Dialog::GetShowingDialog(PauseDialog::Name));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->dialogContext.inBattle);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(PauseDialog::IsPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseTest, WhileAVideoPlaysNoKeyPausesAndNoDialogCloses) {
    StartInChapterTwo(false);
    StepSeconds(1);
    Tap("CoinCounter");  // the shop, where a video is offered
    StepSeconds(0.6);
    ASSERT_TRUE(Dialog::CheckDialogShowing("ShopDialog"));
    // The message is posted as the host would send it, so no real video is needed; the steps let
    // the game take it in.
    HostMessages::Post(AndroidAdBridge::ObjectName, AndroidAdBridge::VideoShownMessage, "");
    Step(2);
    ASSERT_TRUE(AndroidAdBridge::IsVideoPlaying());
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(Dialog::CheckDialogShowing("ShopDialog")) << "the video covers the shop; the key does not reach it";
    // With the shop closed from code, Escape has no dialog left to act on and would open the menu
    // at home, so the next check shows that the video alone holds it back.
    Dialog::CloseAllDialogs(false);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(PauseDialog::IsPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the video holds the game";

    // The counterpart: the same key in the same place opens the menu as soon as the video is
    // reported closed.
    HostMessages::Post(AndroidAdBridge::ObjectName, AndroidAdBridge::VideoClosedMessage, "");
    Step(2);
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(PauseDialog::IsPaused());
}

}  // namespace
