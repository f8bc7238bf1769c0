#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/backend/image_file.h"
#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using mf::test::Quoted;

// Runs `script` on the data folder `dir`/data; `env` as for RunGameBinary.
mf::test::GameRun RunScript(const fs::path& dir, const std::string& script, const std::string& env = {}) {
    const fs::path file = dir / "run.jsonl";
    std::ofstream(file) << script;
    return mf::test::RunGameBinary(dir, "--data-dir " + Quoted(dir / "data") + " --script " + Quoted(file), env);
}

// The coins of each dump line.
std::vector<int> Coins(const mf::test::GameRun& run) {
    std::vector<int> coins;
    for (const std::string& line : run.lines) coins.push_back(nlohmann::json::parse(line).at("coins"));
    return coins;
}

// Opens the home screen's chest (full or not) and collects what its dialog shows.
const std::string kCollectIdleReward =
    "{\"click\": \"IdleRewardEntry\"}\n{\"wait\": 1}\n{\"click\": \"CollectButton\"}\n{\"wait\": 1}\n"
    "{\"dump\": true}\n";

// Clock lines are the time away from the game: the clock set before the first start is when the idle
// reward starts to accrue, moving it on while the game runs pays the hours in between (at the first start's
// rate, a coin a minute), and a restart carries the clock on instead of going back to the system's.
TEST(ScriptClockTest, MovingTheClockOnPaysTheIdleRewardOfTheTimeAway) {
    mf::test::TempDir dir;
    const mf::test::GameRun run = RunScript(dir.path(),
                                            "{\"clock\": 1767225600}\n"  // 2026-01-01T00:00:00Z
                                            "{\"dump\": true}\n"
                                            "{\"clock\": 1767232800}\n"  // two hours on
                                            "{\"wait\": 2}\n" +
                                                kCollectIdleReward +
                                                "{\"restart\": true}\n"
                                                "{\"wait\": 2}\n" +
                                                kCollectIdleReward +
                                                "{\"clock\": 1767240000}\n"  // two more hours
                                                "{\"wait\": 2}\n" +
                                                kCollectIdleReward);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<int> coins = Coins(run);
    ASSERT_EQ(coins.size(), 4u);
    EXPECT_EQ(coins[0], 10);
    EXPECT_NEAR(coins[1] - coins[0], 120, 2) << "two hours at a coin a minute";
    EXPECT_EQ(coins[2], coins[1]) << "the restart took seconds, not the time since the clock line";
    EXPECT_NEAR(coins[3] - coins[2], 120, 2);
}

// A restart makes a new engine, which the allocator tends to put where the old one was. With the reuse
// AddressSanitizer normally holds back allowed, as in a release build, the new engine must still be drawn.
TEST(ScriptScreenshotTest, AScreenshotAfterARestartIsWritten) {
    mf::test::TempDir dir;
    const fs::path before = dir.path() / "before.png", after = dir.path() / "after.png";
    const mf::test::GameRun run =
        RunScript(dir.path(),
                  "{\"screenshot\": \"" + before.string() + "\"}\n{\"restart\": true}\n{\"wait\": 1}\n"
                  "{\"screenshot\": \"" + after.string() + "\"}\n{\"restart\": true}\n{\"screenshot\": \"" +
                      after.string() + "\"}\n",
                  "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const fs::path& shot : {before, after}) {
        SCOPED_TRACE(shot.string());
        engine::RgbaImage img;
        std::string error;
        ASSERT_TRUE(engine::ReadPng(shot, img, error)) << error;
        EXPECT_EQ(img.width, 1080);
        EXPECT_EQ(img.height, 1920);
    }
}

}  // namespace
