#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <future>
#include <string>

#include "tests/app/game_binary.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The campaign autoplayed with seeds 1 to 3, as the game played it when the files in tests/app/campaign were
// recorded (mergefront --headless --autoplay --json --seed N). Every battle of 55 levels is in them: a change
// to how a battle runs (an order of updates, a rounding, a position kept too long) moves some level's
// seconds, coins or tries, so work meant to make the game faster and not different must leave them as they
// are. A change to the game's rules changes them on purpose: then record them again.
TEST(CampaignReplayTest, TheWholeCampaignPlaysAsRecordedForSeeds1To3) {
    const fs::path recorded = fs::path(MF_SOURCE_DIR) / "tests/app/campaign";
    struct Replay {
        mf::test::TempDir dir;
        std::future<mf::test::GameRun> run;
    };
    // Side by side: each campaign is a process of its own, and one alone takes most of a minute here.
    std::array<Replay, 3> replays;
    for (int seed = 1; seed <= 3; ++seed) {
        Replay& r = replays[static_cast<std::size_t>(seed - 1)];
        r.run = std::async(std::launch::async, [&r, seed] {
            return mf::test::RunGame(r.dir.path(), "--headless --autoplay --json --seed " + std::to_string(seed));
        });
    }
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Replay& r = replays[static_cast<std::size_t>(seed - 1)];
        const mf::test::GameRun run = r.run.get();
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string expected = mf::test::FileBytes(recorded / ("seed" + std::to_string(seed) + ".jsonl"));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(mf::test::FileBytes(r.dir.path() / "out.txt"), expected);
        // A whole campaign is the widest run there is: nothing in it may fail and be caught.
        const std::string errors = mf::test::FileBytes(r.dir.path() / "data" / "errors.log");
        EXPECT_EQ(errors.find(" caught: "), std::string::npos) << errors;
    }
}

}  // namespace
