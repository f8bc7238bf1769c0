#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/resources.h"
#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A copy of the game's resources with one value of the enemy table damaged: the basic enemy stands still.
fs::path DamagedResources(const fs::path& dir) {
    const fs::path root = dir / "resources";
    // The resources the game binary itself would find.
    fs::copy(engine::Resources::FindDefaultRoot(MF_GAME_BINARY), root, fs::copy_options::recursive);
    const fs::path table = root / "CSV/Imports/Enemy.csv";
    std::string text = mf::test::ReadAll(table);
    const std::string from = "\n1,Grunt,30,8,";
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the enemy table changed; the damage below no longer fits it";
    if (at != std::string::npos) text.replace(at, from.size(), "\n1,Grunt,30,0,");
    std::ofstream(table, std::ios::trunc) << text;
    return root;
}

TEST(ContentErrorTest, EveryRunWithoutAWindowStopsWithExitCode2AndTheReason) {
    mf::test::TempDir dir;
    const fs::path resources = DamagedResources(dir.path());
    std::ofstream(dir.path() / "dump.jsonl") << "{\"dump\": true}\n";
    const std::string modes[] = {
        "--headless --frames 600",
        "--headless --script '" + (dir.path() / "dump.jsonl").string() + "'",
        "--autoplay --levels 1-1",
    };
    for (const std::string& mode : modes) {
        SCOPED_TRACE(mode);
        fs::remove_all(dir.path() / "data");
        const mf::test::GameRun run =
            mf::test::RunGame(dir.path(), mode + " --resources '" + resources.string() + "'");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("CSV/Imports/Enemy.csv, line 4, column 4 (MoveSpeed): 0 is out of range"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.lines.empty()) << "nothing was played: " << run.lines.front();
        // The check comes before the database: no save was made from the bad tables.
        EXPECT_FALSE(fs::exists(dir.path() / "data" / "Config"));
    }
}

}  // namespace
