/*
 * Checks which folder save copies go to, how exported copies are listed and summarised, and what a
 * player sees when a requested copy has gone before the restart. The environment and one setting
 * decide the folder; Export writes into it and List reads it back. Bringing a copy back spans two
 * runs: RequestBringBack raises a restart request, StageBetweenRuns works after the old run has
 * ended, and the next start shows the outcome in the settings dialog. The environment is shared by
 * the whole process, so each change to it is undone by scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/settings.h"
#include "game/config/db/save_transaction.h"
#include "game/flow/save_copy_files.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/settings_dialog.h"
#include "tests/game/flow/game_test.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// An environment variable set for one test and put back after it.
class ScopedEnv {
public:
    // An empty optional removes the variable, which is a different state from setting it to an
    // empty string.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied into a string at once, because the pointer from getenv may no
        // longer hold after the setenv or unsetenv below.
        if (const char* was = std::getenv(name)) was_ = was;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind with some value.
    ~ScopedEnv() {
        if (was_)
            setenv(name_, was_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> was_;
};

class SaveCopyFilesTest : public mf::test::GameTest {};

// Copies go where the player keeps documents: the folder the desktop names, else ~/Documents, else home.
TEST_F(SaveCopyFilesTest, CopiesGoToTheDocumentsFolderTheDesktopNames) {
    struct Case {
        const char* name;
        const char* userDirs;  // the line of user-dirs.dirs, or none
        const char* made;      // the folder under home that exists, or none
        const char* expected;  // under home; "" is home itself, "=data" the data folder
        bool home = true;
    };
    // In the second row the desktop names Gone, but only Documents is created, so the answer falls
    // back to Documents.
    const Case cases[] = {
        {"TheDesktopsDocuments", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"", "Papers", "Papers"},
        {"TheDesktopsFolderIsMissing", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"", "Documents", "Documents"},
        {"NoDesktopList", nullptr, "Documents", "Documents"},
        {"NoDocumentsFolder", nullptr, nullptr, ""},
        {"NoHome", nullptr, nullptr, "=data", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mf::test::TempDir root;
        const fs::path home = root.path() / "home", config = root.path() / "config";
        fs::create_directories(home);
        fs::create_directories(config);
        // The temporary stream closes at the end of this statement, so the list is complete on
        // disk before Folder is asked.
        if (c.userDirs) std::ofstream(config / "user-dirs.dirs") << "# the desktop's folders\n" << c.userDirs << "\n";
        if (c.made) fs::create_directories(home / c.made);
        // Declared after root, so the variables are put back before the temporary folder object is
        // destroyed and before the next case begins.
        ScopedEnv homeEnv("HOME", c.home ? std::optional<std::string>(home.string()) : std::nullopt);
        // Set in every case, so the desktop list of the machine running the test is never the one
        // found here.
        ScopedEnv configEnv("XDG_CONFIG_HOME", config.string());
        const std::string under = c.expected;
        const fs::path expected = under == "=data" ? engine::Application::persistentDataPath()
                                  : under.empty()  ? home
                                                   : home / under;
        EXPECT_EQ(SaveCopyFiles::Folder().lexically_normal(), expected.lexically_normal());
    }
    // This comes after the loop because the setting wins over the environment and would hide every
    // case above.
    engine::Settings::Set(SaveCopyFiles::FolderSetting, "/somewhere/chosen");
    EXPECT_EQ(SaveCopyFiles::Folder(), "/somewhere/chosen") << "the setting comes first";
}

TEST_F(SaveCopyFilesTest, ExportedCopiesAreListedNewestFirstAndDamagedOnesAreLeftOut) {
    StartGame();
    mf::test::TempDir folder;
    engine::Settings::Set(SaveCopyFiles::FolderSetting, folder.path().string());
    std::string error;
    const auto first = SaveCopyFiles::Export(error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(fs::status(*first).permissions() & fs::perms::group_all, fs::perms::none) << "the player's own";
    // The 25 coins make the two copies tell apart: the first holds 10, the second 35.
    ASSERT_TRUE(Db::SaveTransaction::Run("test", [] { Player().AddCoins(25, VirtualEarnOrigin::None); }));
    const auto second = SaveCopyFiles::Export(error);
    ASSERT_TRUE(second) << error;
    EXPECT_NE(*first, *second) << "a second export in the same second is a file of its own";
    // Both exports can fall in the same second, so the first is moved back an hour to give the
    // order a clear answer.
    fs::last_write_time(*first, fs::last_write_time(*second) - std::chrono::hours(1));
    // This one has the copy's extension but its JSON is cut short; the next has another extension
    // altogether.
    std::ofstream(folder.path() / "broken.mfsave") << "{\"format\": \"mergefront-save\"";
    std::ofstream(folder.path() / "notes.txt") << "not a copy";

    const auto found = SaveCopyFiles::List();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].file, *second);
    EXPECT_EQ(SaveCopyFiles::Summary(found[0].copy), "Level 1-1, 35 coins");
    EXPECT_EQ(SaveCopyFiles::Summary(found[1].copy), "Level 1-1, 10 coins");
    EXPECT_FALSE(SaveCopyFiles::Check(folder.path() / "broken.mfsave", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

// Between the request and the restart the copy went away: nothing changes, and the next home screen's
// settings say why.
TEST_F(SaveCopyFilesTest, ACopyThatCannotComeBackChangesNothingAndTheSettingsSayWhy) {
    StartGame();
    mf::test::TempDir folder;
    engine::Settings::Set(SaveCopyFiles::FolderSetting, folder.path().string());
    std::string error;
    const auto copy = SaveCopyFiles::Export(error);
    ASSERT_TRUE(copy) << error;
    ASSERT_TRUE(Db::SaveTransaction::Run("test", [] { Player().AddCoins(25, VirtualEarnOrigin::None); }));
    // The request is made while the file still exists; removing it only afterwards is what makes
    // the staging fail.
    SaveCopyFiles::RequestBringBack(*copy);
    EXPECT_TRUE(engine::Application::TakeRestartRequest());
    fs::remove(*copy);

    Restart();  // as the window's loop restarts: the old run gone, the copy staged, the next start
    SaveCopyFiles::StageBetweenRuns();
    StartGame();
    // 10 coins at the export plus 25 since; a result of 10 would mean the copy had come back after
    // all.
    EXPECT_EQ(Coins(), 35) << "the progress is as it was";
    EXPECT_FALSE(engine::Application::TakeRestartRequest());
    // Nothing opens the dialog in this test, so the start itself has to show it.
    auto* settings = Dialogs::Dialog::GetShowingDialog(Dialogs::SettingsDialog::Name);
    ASSERT_NE(settings, nullptr);
    const std::string said = dynamic_cast<Dialogs::SettingsDialog*>(settings)->saveStatusTxt->text;
    EXPECT_NE(said.find("could not be brought back: it cannot be read"), std::string::npos) << said;
    EXPECT_FALSE(SaveCopyFiles::TakeOutcome()) << "told once";
}

}  // namespace
