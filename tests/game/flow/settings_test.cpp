/*
 * Drives the whole game by simulated taps, key chords and dropped files, and checks that a setting
 * changes the running game, is written to storage and survives a restart. The tests start the game
 * as a returning player, open the settings dialog, act on it, then read the result from the
 * engine, the preferences and the dialog's own widgets. Free probe functions measure an option by
 * its effect, and one table ties the probes to toggles and keys. Dialog pointers belong to one
 * run, so they are fetched again after a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/player_prefs.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "game/audio/audio_controller.h"
#include "game/audio/sound_helper.h"
#include "game/board/soldier_place_holder.h"
#include "game/board/stack_level_badge.h"
#include "game/config/db/save_transaction.h"
#include "game/core/events/app_event.h"
#include "game/flow/save_copy_files.h"
#include "game/guides/guide_keys.h"
#include "game/play/player_hands.h"
#include "game/state/prefs/game_options.h"
#include "game/state/prefs/kv_storage.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/import_save_dialog.h"
#include "game/ui/dialogs/settings_dialog.h"
#include "game/ui/widgets/option_toggle.h"
#include "tests/game/flow/game_test.h"
#include "tests/support/temp_dir.h"

namespace {

using Dialogs::Dialog;
using Dialogs::SettingsDialog;

// The settings of the whole game, switched by a player's finger and read back by a new process.
class SettingsTest : public mf::test::GameTest {
protected:
    // The hands get a way to advance the game by a frame, so a gesture can play out over the
    // fixture's own stepping.
    SettingsTest() : hands([this] { Step(); }) {}

    // Marks the first-play guide as already shown and starts again, so that no guide lies over the
    // home screen. The flag is flushed before the restart because the next start has to find it in
    // storage.
    void StartReturning() {
        StartGame();
        KVStorage::SetBool(Guides::GuideKeys::FirstPlay, true);
        KVStorage::Flush();
        RestartGame();
    }
    // The assertion returns from this helper alone; a failed tap marks the test as failed with the
    // hands' reason, and the caller runs on.
    void Tap(const std::string& element) {
        std::string error;
        ASSERT_TRUE(hands.Tap(element, error)) << error;
    }
    void OpenSettings() {
        Tap("SettingsButton");
        StepSeconds(0.6);
        ASSERT_TRUE(Dialog::CheckDialogShowing(SettingsDialog::Name));
    }
    // Null when the dialog is not showing, so callers that keep the pointer check it first.
    static SettingsDialog* Settings() { return dynamic_cast<SettingsDialog*>(Dialog::GetShowingDialog(SettingsDialog::Name)); }
    // All the keys are down together for one frame, then up for one frame, so the next chord
    // starts from a released keyboard.
    void Chord(std::initializer_list<engine::KeyCode> keys) {
        for (engine::KeyCode k : keys) engine::Input::PressKey(k);
        Step();
        for (engine::KeyCode k : keys) engine::Input::ReleaseKey(k);
        Step();
    }

    PlayerHands hands;
};

// What each option does to the game as it runs.
bool MusicHeard() { return !AudioController::Instance()->backgroundMusic->mute; }
// Plays the win sound and looks for its clip among the device's calls. The calls are cleared
// first, since a "victory" left from an earlier probe would count as heard; the null audio device
// must be installed.
bool EffectsHeard() {
    engine::NullAudioDevice* device = engine::NullAudioDevice::Installed();
    device->ClearCalls();
    SoundHelper::GameWin();
    return std::any_of(device->calls().begin(), device->calls().end(),
                       [](const engine::NullAudioDevice::Call& c) { return c.clip == "victory"; });
}
bool FullScreen() { return engine::Screen::fullScreen(); }
// Empty cells have no level to show and are skipped. With three stacks, 3 or 0 badges pass and 2
// fail.
bool BadgesShown() {
    int occupied = 0, shown = 0;
    for (Game::SoldierPlaceHolder* cell : engine::SceneManager::FindObjectsOfType<Game::SoldierPlaceHolder>()) {
        if (cell->IsEmpty()) continue;
        ++occupied;
        shown += cell->levelBadge->gameObject().activeSelf() ? 1 : 0;
    }
    // Without a stack on the board, 0 shown of 0 occupied would satisfy the next check and prove
    // nothing.
    EXPECT_GT(occupied, 0);
    EXPECT_TRUE(shown == 0 || shown == occupied) << "every stack shows its level, or none does";
    return shown > 0;
}

bool FewerParticles() { return engine::ParticleSystem::density() < 1; }
bool FrameCapped() { return engine::Application::targetFrameRate() == 30; }
// A cell that could take a dragged stack wears the aid's mark beside its sparkles.
bool MergeableMarked() {
    // The first cell found answers for the board. Its effect is shown, read and hidden again
    // before returning, so the probe leaves no highlight behind; with no cell at all the answer is
    // false.
    for (Game::SoldierPlaceHolder* cell : engine::SceneManager::FindObjectsOfType<Game::SoldierPlaceHolder>()) {
        cell->ShowMergeableFx();
        const bool marked = cell->mergeableMark->activeSelf();
        Core::Events::AppEvent hide(Core::Events::AppEventType::HideMergeable);
        cell->HideMergeableFx(hide);
        return marked;
    }
    return false;
}

// One row of the table below. The toggle's name serves both to tap it and to find its widget;
// inEffect asks the running game, while stored asks the options object.
struct Option {
    const char* toggle;
    const char* key;
    bool byDefault;
    std::function<bool()> inEffect;
    std::function<bool(const GameOptions&)> stored;
};

// The defaults must match a fresh save, because the test taps each toggle once and expects the
// opposite of byDefault from then on.
const Option kOptions[] = {
    {"MusicToggle", GameOptions::MusicOptionKey, true, MusicHeard, [](const GameOptions& o) { return o.IsMusicOn(); }},
    {"SoundToggle", GameOptions::SfxOptionKey, true, EffectsHeard,
     [](const GameOptions& o) { return o.IsSoundEffectsOn(); }},
    {"FullScreenToggle", GameOptions::FullScreenOptionKey, false, FullScreen,
     [](const GameOptions& o) { return o.IsFullScreen(); }},
    {"StackLevelsToggle", GameOptions::StackLevelsOptionKey, true, BadgesShown,
     [](const GameOptions& o) { return o.IsShowStackLevels(); }},
    {"ReducedMotionToggle", GameOptions::ReducedMotionOptionKey, false, FewerParticles,
     [](const GameOptions& o) { return o.IsReducedMotion(); }},
    {"ColourAidToggle", GameOptions::ColourAidOptionKey, false, MergeableMarked,
     [](const GameOptions& o) { return o.IsColourAid(); }},
    {"FrameCapToggle", GameOptions::FrameCapOptionKey, false, FrameCapped,
     [](const GameOptions& o) { return o.IsFrameCap(); }},
};

TEST_F(SettingsTest, EachSwitchActsAtOnceIsStoredAndIsReadBackByTheNextStart) {
    StartReturning();
    OpenSettings();
    for (const Option& o : kOptions) {
        SCOPED_TRACE(o.toggle);
        EXPECT_EQ(o.inEffect(), o.byDefault);
        Tap(o.toggle);
        EXPECT_EQ(o.inEffect(), !o.byDefault) << "in effect at once";
        // The fallback of -1 tells a missing key from a stored 0: music, on by default, must read
        // 0 after its tap, and the frame cap, off by default, must read 1.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(o.key, -1), o.byDefault ? 0 : 1);
    }
    Tap("SettingsClose");
    Step();
    EXPECT_FALSE(Dialog::CheckDialogShowing(SettingsDialog::Name));

    RestartGame();
    // Both sides are checked: an option could be loaded correctly and still not be applied to the
    // engine at start.
    for (const Option& o : kOptions) {
        SCOPED_TRACE(o.toggle);
        EXPECT_EQ(o.stored(*GameOptions::Instance()), !o.byDefault);
        EXPECT_EQ(o.inEffect(), !o.byDefault) << "the new start plays as the player left it";
    }
    OpenSettings();
    for (const Option& o : kOptions) {
        const auto toggles = engine::SceneManager::FindObjectsOfType<OptionToggle>();
        const auto it = std::find_if(toggles.begin(), toggles.end(),
                                     [&](OptionToggle* t) { return t->gameObject().name() == o.toggle; });
        // Stops before the iterator is dereferenced if no widget carries that name.
        ASSERT_NE(it, toggles.end()) << o.toggle;
        EXPECT_EQ((*it)->isOn(), !o.byDefault) << o.toggle << " shows what is stored";
    }
}

// The text size goes round 100, 125 and 150 %, every text laid out at it from the next frame, and a new
// start takes it; a stored size that is none of those reads as 100 %.
TEST_F(SettingsTest, TheTextSizeGoesRoundItsThreeSizesAndIsKept) {
    StartReturning();
    OpenSettings();
    const engine::Text* caption = Settings()->textSizeTxt.get();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "100%");
    // From 100 the taps give 125, 150 and back to 100. The fourth tap leaves 125, a size other
    // than the default, so the restart below can show that it was kept.
    for (const int percent : {125, 150, 100, 125}) {
        StepSeconds(0.6);  // a button takes one click each half second
        Tap("TextSizeButton");
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GameOptions::TextSizeOptionKey), percent);
        EXPECT_FLOAT_EQ(engine::Text::sizeScale(), static_cast<float>(percent) / 100);
        EXPECT_EQ(Settings()->textSizeTxt->text, std::to_string(percent) + "%");
    }
    RestartGame();
    EXPECT_FLOAT_EQ(engine::Text::sizeScale(), 1.25f) << "the new start reads as the player left it";
    // Written past the dialog, whose button yields just the three sizes, to put an unlisted value
    // in storage.
    engine::PlayerPrefs::SetInt(GameOptions::TextSizeOptionKey, 333);
    RestartGame();
    EXPECT_EQ(GameOptions::Instance()->TextSizePercent(), 100);
    EXPECT_FLOAT_EQ(engine::Text::sizeScale(), 1.0f);
}

// With reduced motion a dialog fades in where it stands instead of popping in from nothing.
TEST_F(SettingsTest, ReducedMotionTurnsADialogsEntranceIntoAFade) {
    StartReturning();
    OpenSettings();
    Tap("ReducedMotionToggle");
    Tap("SettingsClose");
    StepSeconds(0.6);
    Tap("SettingsButton");
    // One frame after the tap a pop would still be below full size, so the scale has to be read
    // now and not after the entrance.
    Step();
    SettingsDialog* settings = Settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->frameImage->transform().localScale(), engine::Vector3::one()) << "no pop from nothing";
    StepSeconds(0.3);
    EXPECT_FALSE(settings->isAnimationTranslate) << "the fade is over within 0.2 s";
}

// The switches run on, off, unchanged, on. Enter alone is tried while the screen is windowed, and
// the last chord leaves full screen on, the opposite of the default, so the restart has something
// to prove.
TEST_F(SettingsTest, F11AndAltEnterSwitchTheFullScreenAndTheSettingsFollow) {
    StartReturning();
    OpenSettings();
    using K = engine::KeyCode;
    Chord({K::F11});
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameOptions::FullScreenOptionKey), 1);
    EXPECT_TRUE(Settings()->fullScreenToggle->isOn());
    Chord({K::LeftAlt, K::Return});
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_FALSE(Settings()->fullScreenToggle->isOn());
    Chord({K::Return});
    EXPECT_FALSE(engine::Screen::fullScreen()) << "Enter alone is no chord";
    Chord({K::RightAlt, K::Return});
    EXPECT_TRUE(engine::Screen::fullScreen());
    RestartGame();
    EXPECT_TRUE(engine::Screen::fullScreen());
}

// A copy dropped on the window while the settings show goes to the import's confirmation; a file that is
// no copy says why and changes nothing; the confirmed copy comes back after the restart it asks for.
TEST_F(SettingsTest, ACopyDroppedOnTheSettingsIsBroughtBackOnceConfirmed) {
    StartReturning();
    mf::test::TempDir folder;
    engine::Settings::Set(SaveCopyFiles::FolderSetting, folder.path().string());
    std::string error;
    const auto copy = SaveCopyFiles::Export(error);
    ASSERT_TRUE(copy) << error;
    // Earned after the export, so the live save (35 coins) and the copy (10) differ and the test
    // can tell which one is in use.
    ASSERT_TRUE(Db::SaveTransaction::Run("test", [] { Player().AddCoins(25, VirtualEarnOrigin::None); }));
    const std::filesystem::path junk = folder.path() / "notes.mfsave";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is dropped.
    std::ofstream(junk) << "shopping list";

    OpenSettings();
    engine::Input::DropFile(junk);
    StepSeconds(0.6);
    auto* import = dynamic_cast<Dialogs::ImportSaveDialog*>(Dialog::GetShowingDialog(Dialogs::ImportSaveDialog::Name));
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(import->problemTxt->gameObject().activeSelf());
    EXPECT_NE(import->problemTxt->text.find("notes.mfsave cannot be brought back"), std::string::npos);
    EXPECT_FALSE(import->confirmStage->activeSelf());

    // The import dialog opened by the refused file takes this second drop, and the same pointer
    // then shows the confirmation stage.
    engine::Input::DropFile(*copy);
    Step();
    EXPECT_TRUE(import->confirmStage->activeSelf());
    EXPECT_NE(import->confirmText->text.find("Level 1-1, 10 coins"), std::string::npos) << import->confirmText->text;
    EXPECT_EQ(Coins(), 35) << "nothing changes before the player confirms";
    Tap("BringBackButton");
    ASSERT_TRUE(engine::Application::TakeRestartRequest());

    // The restart is done in separate steps here because the copy must be staged after the old run
    // has ended and before the new one loads its save.
    Restart();  // as the window's loop restarts
    SaveCopyFiles::StageBetweenRuns();
    StartGame();
    EXPECT_EQ(Coins(), 10);
    // Nothing taps the settings button in this run: the dialog is expected to be open by itself,
    // with the outcome in its status line.
    auto* settings = Settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_NE(settings->saveStatusTxt->text.find("Your saved copy is back"), std::string::npos);
}

}  // namespace
