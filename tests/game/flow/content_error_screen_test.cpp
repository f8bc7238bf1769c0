/*
 * Checks that a broken level file keeps the game in the launcher, with a message that names the
 * place of the error and tells the player what to do.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "game/flow/launcher_controller.h"
#include "game/flow/scenes.h"
#include "tests/game/flow/game_test.h"
#include "tests/support/resource_root.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ContentErrorScreenTest : public mf::test::GameTest {};

TEST_F(ContentErrorScreenTest, BadContentStopsTheStartAndTheLauncherSaysWhyAndWhatToDo) {
    mf::test::TempDir copy;
    const fs::path root = copy.path() / "resources";
    fs::copy(engine::Resources::root(), root, fs::copy_options::recursive);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // start reads it. Column 35 in the expected message is the opening bracket of the empty list.
    std::ofstream(root / "Levels" / "3.json", std::ios::trunc) << R"({"BattlefieldId": 1, "Spawnings": []})";
    // Declared after the temporary folder, so it is destroyed before the folder it points into.
    mf::test::ScopedResourceRoot scoped(root);

    Boot();
    // Here -1 is the wanted result: 120 frames pass without reaching the main scene.
    EXPECT_EQ(RunToMain(120), -1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), Scenes::Launcher);
    EXPECT_EQ(Database::Failure(), StartupFailure::Content);
    EXPECT_NE(Database::LastError().find(
                  "Levels/3.json, line 1, column 35 (Spawnings): the level has no spawn lists"),
              std::string::npos)
        << Database::LastError();

    auto* launcher = engine::SceneManager::FindObjectOfType<LauncherController>();
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->errorPanel->activeInHierarchy());
    EXPECT_FALSE(launcher->loadingIndicator->activeInHierarchy());
    const std::string& shown = launcher->errorText->text;
    // A reverse search limited to position 0 is a starts-with test: the message must open with the
    // error itself.
    EXPECT_EQ(shown.rfind(Database::LastError(), 0), 0u) << shown;
    EXPECT_NE(shown.find("install the game again"), std::string::npos) << shown;
    // Stopped before the database: nothing of the player's was made or changed.
    EXPECT_FALSE(fs::exists(DatabaseFile()));
}

}  // namespace
