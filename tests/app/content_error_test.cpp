#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/resources.h"
#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A copy of the game's resources, as the game binary itself would find them.
fs::path ResourcesCopy(const fs::path& dir) {
    const fs::path root = dir / "resources";
    fs::copy(engine::Resources::FindDefaultRoot(MF_GAME_BINARY), root, fs::copy_options::recursive);
    return root;
}

// One value of the enemy table damaged: the basic enemy stands still.
void DamageEnemyTable(const fs::path& root) {
    const fs::path table = root / "CSV/Imports/Enemy.csv";
    std::string text = mf::test::ReadAll(table);
    const std::string from = "\n1,Grunt,30,8,";
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the enemy table changed; the damage below no longer fits it";
    if (at != std::string::npos) text.replace(at, from.size(), "\n1,Grunt,30,0,");
    std::ofstream(table, std::ios::trunc) << text;
}

fs::path DamagedResources(const fs::path& dir) {
    const fs::path root = ResourcesCopy(dir);
    DamageEnemyTable(root);
    return root;
}

constexpr const char* kEnemyError = "CSV/Imports/Enemy.csv, line 4, column 4 (MoveSpeed): 0 is out of range";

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
        EXPECT_NE(run.err.find(kEnemyError), std::string::npos) << run.err;
        EXPECT_TRUE(run.lines.empty()) << "nothing was played: " << run.lines.front();
        // The check comes before the database: no save was made from the bad tables.
        EXPECT_FALSE(fs::exists(dir.path() / "data" / "Config"));
    }
}

// A clean check is remembered in the cache folder and skipped while the files are the same; any change to
// them is checked again, and a stamp that is not the digest is no stamp.
TEST(ContentErrorTest, ACleanCheckIsRememberedUntilTheFilesChange) {
    mf::test::TempDir dir;
    const fs::path resources = ResourcesCopy(dir.path());
    const fs::path stamp = dir.path() / "cache" / "mergefront" / "content-checked";
    const auto start = [&] {
        fs::remove_all(dir.path() / "data");
        return mf::test::RunGameBinary(dir.path(),
                                       "--headless --frames 0 --data-dir " + mf::test::Quoted(dir.path() / "data") +
                                           " --resources " + mf::test::Quoted(resources),
                                       "XDG_CACHE_HOME=" + mf::test::Quoted(dir.path() / "cache"));
    };
    const std::string table = mf::test::ReadAll(resources / "CSV/Imports/Enemy.csv");

    ASSERT_EQ(start().status, 0);
    const std::string digest = mf::test::ReadAll(stamp);
    ASSERT_EQ(digest.size(), 65u) << digest;

    DamageEnemyTable(resources);
    const mf::test::GameRun damaged = start();
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find(kEnemyError), std::string::npos) << damaged.err;
    EXPECT_EQ(mf::test::ReadAll(stamp), digest) << "a check that found errors keeps no stamp";

    std::ofstream(resources / "CSV/Imports/Enemy.csv", std::ios::trunc) << table;
    std::ofstream(stamp, std::ios::trunc) << "not a digest\n";
    EXPECT_EQ(start().status, 0);
    EXPECT_EQ(mf::test::ReadAll(stamp), digest) << "the same files give the same digest";
}

}  // namespace
