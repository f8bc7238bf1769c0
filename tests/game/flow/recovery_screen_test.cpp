#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/application.h"
#include "game/config/db/save_transaction.h"
#include "game/config/progression/level_manager.h"
#include "game/economy/recruit/recruit_manager.h"
#include "engine/input/input.h"
#include "engine/core/settings.h"
#include "engine/ui/text.h"
#include "game/flow/launcher_controller.h"
#include "game/flow/recovery_screen.h"
#include "game/flow/save_copy_files.h"
#include "game/ui/widgets/save_copy_list.h"
#include "tests/support/temp_dir.h"
#include "game/flow/save_archive.h"
#include "game/flow/scenes.h"
#include "game/ui/key_navigation.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/flow/game_test.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

using mf::test::FileBytes;

// A save that cannot be read, met by a player at the launcher.
class RecoveryScreenTest : public mf::test::GameTest {
protected:
    // A played game (level 2), then its database damaged on the first page.
    void DamagedSave() {
        StartGame();
        LevelManager::Instance()->MoveToNextLevel();
        Restart();
        good = FileBytes(DatabaseFile());
        std::string bytes = good;
        bytes[40] = static_cast<char>(bytes[40] ^ 0x55);
        std::ofstream(DatabaseFile(), std::ios::binary | std::ios::trunc) << bytes;
        for (const auto& f : fs::directory_iterator(dataDir()))
            if (f.is_regular_file()) files[f.path().filename().string()] = FileBytes(f.path());
    }
    LauncherController* ShownLauncher() {
        Boot();
        EXPECT_EQ(RunToMain(120), -1);
        EXPECT_EQ(Database::Failure(), StartupFailure::UnreadableSave);
        auto* launcher = engine::SceneManager::FindObjectOfType<LauncherController>();
        Step();  // the launcher shows what happened
        return launcher;
    }
    // A tap on the launcher's element of that name.
    void TapNamed(const std::string& name) {
        engine::GameObject* found = engine::SceneManager::Find(name);
        ASSERT_NE(found, nullptr) << name;
        Tap(found->GetComponent<AnimatedButton>()->rectTransform());
    }
    // What the application's loop does with the launcher's request.
    void TakeRestart() {
        ASSERT_TRUE(engine::Application::TakeRestartRequest());
        Restart();
        Boot();
    }

    // The folder the save went into, holding every file as it was when the launcher showed it.
    fs::path ExpectKeptByteForByte() {
        fs::path kept;
        for (const auto& f : fs::directory_iterator(dataDir()))
            if (f.path().filename().string().rfind("unreadable-save-", 0) == 0) kept = f.path();
        EXPECT_FALSE(kept.empty());
        files.erase("mergefront.lock");
        for (const auto& [name, bytes] : files) EXPECT_EQ(FileBytes(kept / name), bytes) << name;
        return kept;
    }

    std::string good;
    std::map<std::string, std::string> files;
};

TEST_F(RecoveryScreenTest, TheLauncherSaysWhatCouldNotBeReadAndWhereAndOffersTheWaysOn) {
    DamagedSave();
    LauncherController* launcher = ShownLauncher();
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->errorPanel->activeInHierarchy());
    const std::string& shown = launcher->errorText->text;
    EXPECT_EQ(shown.rfind("Your saved game could not be read", 0), 0u) << shown;
    EXPECT_NE(shown.find(dataDir().string()), std::string::npos) << "where the files are";
    // The player's words only: what the database said goes to errors.log.
    for (const char* technical : {"SQL", "sqlite", "database disk image", "not a database", "Config"})
        EXPECT_EQ(shown.find(technical), std::string::npos) << technical << " in: " << shown;
    const std::string log = FileBytes(dataDir() / "errors.log");
    EXPECT_NE(log.find("refused: the save could not be read: the database " + DatabaseFile().string()),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(Database::LastError()), std::string::npos) << log;
    for (auto* button : {&launcher->tryAgainButton, &launcher->newGameButton, &launcher->bringBackCopyButton,
                         &launcher->quitButton})
        EXPECT_TRUE((*button)->activeInHierarchy());
    EXPECT_FALSE(launcher->olderStateButton->activeInHierarchy()) << "nothing older to take from a damaged file";

    // Quit asks the application to end; nothing was written.
    Tap((*launcher->quitButton).GetComponent<AnimatedButton>()->rectTransform());
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::ForgetQuitRequest();

    // Try again, with the file put back: the game goes on where it was.
    std::ofstream(DatabaseFile(), std::ios::binary | std::ios::trunc) << good;
    Tap(launcher->tryAgainButton->GetComponent<AnimatedButton>()->rectTransform());
    TakeRestart();
    ASSERT_GT(RunToMain(), 0);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), 2);
}

// A player without a mouse: the focus ring goes over the choices, and every stage starts on its safest one,
// so two presses of Enter never start over.
TEST_F(RecoveryScreenTest, TheKeysChooseAndTheQuestionStartsOnBack) {
    DamagedSave();
    LauncherController* launcher = ShownLauncher();
    ASSERT_NE(launcher, nullptr);
    auto press = [this](engine::KeyCode key) {
        engine::Input::PressKey(key);
        Step();
        engine::Input::ReleaseKey(key);
        Step();
    };
    Step(2);
    EXPECT_EQ(KeyNavigation::FocusedName(), "TryAgainButton");
    press(engine::KeyCode::DownArrow);
    EXPECT_EQ(KeyNavigation::FocusedName(), "NewGameButton");
    press(engine::KeyCode::Return);
    RecoveryScreen* recovery = launcher->recovery.get();
    ASSERT_NE(recovery, nullptr);
    EXPECT_TRUE(recovery->confirmStage->activeInHierarchy());
    Step(2);
    EXPECT_EQ(KeyNavigation::FocusedName(), "KeepSaveButton");
    StepSeconds(0.6);  // a button takes one click per half second
    press(engine::KeyCode::Return);
    EXPECT_TRUE(recovery->mainStage->activeInHierarchy());
    EXPECT_FALSE(engine::Application::TakeRestartRequest());
    Step(2);
    EXPECT_EQ(KeyNavigation::FocusedName(), "TryAgainButton");
}

TEST_F(RecoveryScreenTest, ANewGameKeepsTheOldFilesAsideByteForByteAndIsPlayable) {
    DamagedSave();
    LauncherController* launcher = ShownLauncher();
    ASSERT_NE(launcher, nullptr);
    // Asked once more, with the real folder; "Back" changes nothing.
    Tap(launcher->newGameButton->GetComponent<AnimatedButton>()->rectTransform());
    RecoveryScreen* recovery = launcher->recovery.get();
    ASSERT_NE(recovery, nullptr);
    EXPECT_TRUE(recovery->confirmStage->activeInHierarchy());
    EXPECT_FALSE(recovery->mainStage->activeInHierarchy());
    EXPECT_EQ(recovery->questionText->text,
              "Your unreadable save stays in " + dataDir().string() + ", in a folder of its own; start over?");
    engine::Input::PressBack();  // the back key goes back the same way
    Step();
    EXPECT_TRUE(recovery->mainStage->activeInHierarchy());
    StepSeconds(0.6);  // a button takes one click per half second
    Tap(launcher->newGameButton->GetComponent<AnimatedButton>()->rectTransform());
    TapNamed("KeepSaveButton");
    EXPECT_TRUE(recovery->mainStage->activeInHierarchy());
    EXPECT_FALSE(engine::Application::TakeRestartRequest());
    for (const auto& f : fs::directory_iterator(dataDir()))
        EXPECT_NE(f.path().filename().string().rfind("unreadable-save-", 0), 0u) << "nothing kept aside yet";

    StepSeconds(0.6);  // a button takes one click per half second
    Tap(launcher->newGameButton->GetComponent<AnimatedButton>()->rectTransform());
    TapNamed("StartOverButton");
    TakeRestart();
    ASSERT_GT(RunToMain(), 0);

    // A first start: the free recruits and the first price, as for a new player.
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), 1);
    EXPECT_EQ(Soldiers().fightSoldierInfos.size(), 3u);
    EXPECT_EQ(Recruit::RecruitManager::Instance()->CalculatePrice(), 3);

    const fs::path kept = ExpectKeptByteForByte();
    EXPECT_TRUE(fs::exists(kept / "README.txt"));
}

}  // namespace

namespace {

// The database put back as it was one level ago, as a backup of "Config" without its log would leave it.
TEST_F(RecoveryScreenTest, ADatabaseBehindWhatTheGameKeptIsToldAndTheOlderStateIsThePlayersToTake) {
    StartGame();
    Db::SaveTransaction::Run("level end", [] { LevelManager::Instance()->MoveToNextLevel(); });
    Restart();
    const std::string older = FileBytes(DatabaseFile());
    StartGame();
    Db::SaveTransaction::Run("level end", [] { LevelManager::Instance()->MoveToNextLevel(); });
    Restart();
    std::ofstream(DatabaseFile(), std::ios::binary | std::ios::trunc) << older;
    for (const auto& f : fs::directory_iterator(dataDir()))
        if (f.is_regular_file()) files[f.path().filename().string()] = FileBytes(f.path());

    LauncherController* launcher = ShownLauncher();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(Database::Fallback(), SaveFallback::OlderState);
    const std::string& shown = launcher->errorText->text;
    EXPECT_EQ(shown.rfind("The newest part of your save could not be read", 0), 0u) << shown;
    EXPECT_NE(shown.find("Or continue from the older state"), std::string::npos) << shown;
    ASSERT_TRUE(launcher->olderStateButton->activeInHierarchy());
    EXPECT_FALSE(engine::Application::TakeRestartRequest()) << "the game does not take it on its own";

    Tap(launcher->olderStateButton->GetComponent<AnimatedButton>()->rectTransform());
    TakeRestart();
    ASSERT_GT(RunToMain(), 0);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), 2) << "the state the database held";
    ExpectKeptByteForByte();
}

TEST_F(RecoveryScreenTest, ASavedCopyListedOrDroppedComesBackInPlaceOfTheUnreadableSave) {
    // A copy made while the save could still be read (level 2), in the folder copies are looked for.
    mf::test::TempDir copies;
    engine::Settings::Set(SaveCopyFiles::FolderSetting, copies.path().string());
    StartGame();
    LevelManager::Instance()->MoveToNextLevel();
    std::string error;
    const auto file = SaveCopyFiles::Export(error);
    ASSERT_TRUE(file) << error;
    const SaveCopy copy = SaveArchive::Take();
    Restart();
    DamagedSave();  // played on to level 3, then damaged
    engine::Settings::Set(SaveCopyFiles::FolderSetting, copies.path().string());

    LauncherController* launcher = ShownLauncher();
    ASSERT_NE(launcher, nullptr);
    RecoveryScreen* recovery = launcher->recovery.get();
    ASSERT_NE(recovery, nullptr);
    // The copies found, as the settings' import lists them.
    TapNamed("BringBackCopyButton");
    EXPECT_TRUE(recovery->copiesStage->activeInHierarchy());
    SaveCopyList* list = recovery->copyList.get();
    ASSERT_EQ(list->copies().size(), 1u);
    EXPECT_NE(list->hint->text.find(copies.path().string()), std::string::npos) << list->hint->text;
    auto* label = list->buttons[0]->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(label->text, "Level 1-2, " + std::to_string(copy.coins) + " coins\n" + file->filename().string());
    EXPECT_FALSE(list->buttons[1]->gameObject().activeSelf());

    // A file that is not a copy, dropped, changes nothing and says why.
    const fs::path stranger = copies.path() / "notes.txt";
    std::ofstream(stranger) << "hello";
    engine::Input::DropFile(stranger);
    Step(2);
    EXPECT_NE(recovery->copyProblemText->text.find("notes.txt cannot be brought back"), std::string::npos)
        << recovery->copyProblemText->text;
    EXPECT_FALSE(engine::Application::TakeRestartRequest());

    TapNamed("CopyButton0");
    TakeRestart();
    ASSERT_GT(RunToMain(), 0);
    EXPECT_EQ(SaveArchive::Take(), copy);
    EXPECT_FALSE(fs::exists(SaveArchive::PendingPath())) << "the waiting copy goes once it is in";
    bool kept = false;
    for (const auto& f : fs::directory_iterator(dataDir()))
        kept |= f.path().filename().string().rfind("unreadable-save-", 0) == 0;
    EXPECT_TRUE(kept);
}

// Dropped on the window, a copy comes back the same way, from any stage of the screen.
TEST_F(RecoveryScreenTest, ACopyDroppedOnTheScreenComesBack) {
    StartGame();
    LevelManager::Instance()->MoveToNextLevel();
    const SaveCopy copy = SaveArchive::Take();
    const fs::path file = dataDir().parent_path() / (dataDir().filename().string() + "-copy.mfsave");
    std::ofstream(file) << copy.ToText();
    Restart();
    DamagedSave();
    ASSERT_NE(ShownLauncher(), nullptr);
    engine::Input::DropFile(file);
    Step(2);
    TakeRestart();
    ASSERT_GT(RunToMain(), 0);
    EXPECT_EQ(SaveArchive::Take(), copy);
    fs::remove(file);
}

}  // namespace
