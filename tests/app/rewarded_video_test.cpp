/*
 * Drives the game binary through scripts of clicks and waits and checks how a watched video pays
 * coins, stops the game's time and pauses the music. A test may first put a settings file into the
 * data folder; the script then runs to its end or to its first failure. The results come back as
 * the JSON dumps printed on the way and the currency earnings read from the analytics log
 * afterwards. Dumps are addressed by position, so adding a dump line to a script shifts the later
 * indices.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Play fills this by position, so the order of the fields matters.
struct VideoRun {
    int status = -1;
    std::string err;
    std::vector<json> dumps;
    std::vector<json> earnings;  // the params of every "earn_virtual_currency" line of the analytics log
};

// Runs the script lines on the data folder `dir`/data (which may be prepared beforehand).
VideoRun Play(const fs::path& dir, std::initializer_list<std::string> lines) {
    const fs::path file = dir / "run.jsonl";
    {
        // The inner block closes the stream, so the whole script is on disk before the game
        // starts.
        std::ofstream out(file);
        for (const std::string& line : lines) out << line << "\n";
    }
    const mf::test::GameRun game =
        mf::test::RunGameBinary(dir, "--seed 1 --data-dir " + mf::test::Quoted(dir / "data") + " --script " + mf::test::Quoted(file));
    VideoRun run{game.status, game.err, {}, {}};
    // Parsing without exceptions turns a line that is not JSON into a discarded value. It still
    // counts in dumps, so stray output shows up in the tests' size checks.
    for (const std::string& line : game.lines) run.dumps.push_back(json::parse(line, nullptr, false));
    // With no log file the loop ends at once and earnings stays empty.
    std::ifstream log(dir / "data" / "analytics.log");
    for (std::string line; std::getline(log, line);) {
        const json entry = json::parse(line, nullptr, false);
        // The object check comes first because value() throws on anything else, a discarded line
        // included. The params are JSON text inside a string, hence the second parse.
        if (entry.is_object() && entry.value("name", "") == "earn_virtual_currency")
            run.earnings.push_back(json::parse(entry.value("params", "{}"), nullptr, false));
    }
    return run;
}

// Call this before Play, which starts the game on the same data folder.
void Prepare(const fs::path& dir, const std::string& file, const std::string& text) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / file) << text;
}

const std::string kDump = R"({"dump": true})";
// The reward a line of the analytics log reports, with its origin ("2_1": a level's end, "3_1": free coins).
std::pair<std::string, std::string> Earned(const json& params) {
    // A missing field becomes an empty string, so it fails the caller's comparison instead of
    // throwing.
    return {params.value("ext", ""), params.value("value", "")};
}

TEST(RewardedVideoTest, TheLevelEndsVideoPaysTwiceTheRewardOnceAndTheShopPaysForEveryWatchedVideo) {
    mf::test::TempDir dir;
    // The waits decide whether a video counts as watched: closing it after 2 + 5 or 7 seconds
    // pays, closing it after 2 seconds does not.
    const VideoRun run = Play(dir.path(), {
        R"({"click": "PlayButton"})", R"({"wait": 60})", R"({"wait": 2})", kDump,  // 0: level 1 won
        R"({"click": "VideoButton"})", R"({"wait": 2})", kDump,                     // 1: the video plays
        R"({"wait": 5})", R"({"click": "AdCloseButton"})", R"({"wait": 2})", kDump,  // 2: watched, home
        R"({"wait": 3})", kDump,                                                    // 3: nothing more
        R"({"click": "CoinCounter"})", R"({"wait": 2})", kDump,                     // 4: the shop
        R"({"click": "FreeCoinsButton"})", R"({"wait": 2})", kDump,                 // 5: its video plays
        R"({"wait": 5})", R"({"click": "AdCloseButton"})", R"({"wait": 2})", kDump,  // 6: watched
        R"({"click": "FreeCoinsButton"})", R"({"wait": 7})", R"({"click": "AdCloseButton"})", R"({"wait": 2})",
        kDump,                                                                      // 7: watched again
        R"({"click": "FreeCoinsButton"})", R"({"wait": 2})", R"({"click": "AdCloseButton"})", R"({"wait": 2})",
        kDump,                                                                      // 8: closed early
    });
    ASSERT_EQ(run.status, 0) << run.err;
    // The references below index straight into the dumps, so a shorter run has to stop here.
    ASSERT_EQ(run.dumps.size(), 9u);
    const json &won = run.dumps[0], &playing = run.dumps[1], &home = run.dumps[2], &later = run.dumps[3],
               &shop = run.dumps[4], &shopPlaying = run.dumps[5], &paid = run.dumps[6], &paidAgain = run.dumps[7],
               &closedEarly = run.dumps[8];

    EXPECT_EQ(won["dialogs"], json::array({"GameEndDialog"}));
    const int reward = won["coins"].get<int>() - 10;  // a first start has 10 coins
    // With a reward of zero, the checks on the doubled payment would pass even if nothing were
    // paid.
    ASSERT_GT(reward, 0);
    EXPECT_EQ(won["videoPlaying"], false);

    EXPECT_EQ(playing["videoPlaying"], true);
    EXPECT_EQ(playing["timeScale"], 0.0);
    EXPECT_EQ(playing["musicPlaying"], false);
    EXPECT_EQ(playing["coins"], won["coins"]) << "nothing is paid before the video has been watched";

    // The level's own reward is already in the first dump. If it were 20, that dump would show 30
    // coins and this one 30 + 40 = 70.
    EXPECT_EQ(home["coins"], won["coins"].get<int>() + 2 * reward) << "three times the level's reward in all";
    EXPECT_EQ(home["dialogs"], json::array({"CommonGuideDialog"}))
        << "the level end closes and the game goes home, where level 2's first visit shows the recruit guide";
    EXPECT_EQ(home["state"], "Stop");
    EXPECT_EQ(home["videoPlaying"], false);
    EXPECT_EQ(home["timeScale"], 1.0);
    EXPECT_EQ(home["musicPlaying"], true);
    // Three more seconds pass between these dumps, which would reveal a second payment arriving
    // late.
    EXPECT_EQ(later["coins"], home["coins"]);

    EXPECT_EQ(shop["dialogs"], json::array({"ShopDialog"}));
    EXPECT_EQ(shop["musicPlaying"], true);
    EXPECT_EQ(shopPlaying["videoPlaying"], true);
    EXPECT_EQ(shopPlaying["timeScale"], 0.0);
    EXPECT_EQ(shopPlaying["musicPlaying"], false);
    // The next recruit costs 3 at the first start: the offer is 50.
    EXPECT_EQ(paid["coins"], shop["coins"].get<int>() + 50);
    EXPECT_EQ(paid["dialogs"], json::array({"ShopDialog"})) << "the shop stays open for the next video";
    EXPECT_EQ(paid["musicPlaying"], true);
    EXPECT_EQ(paid["timeScale"], 1.0);
    // The second video pays the same 50, so the offer neither runs out nor changes after one use.
    EXPECT_EQ(paidAgain["coins"], paid["coins"].get<int>() + 50);
    EXPECT_EQ(closedEarly["coins"], paidAgain["coins"]) << "a video closed before its end pays nothing";
    EXPECT_EQ(closedEarly["videoPlaying"], false);

    std::vector<std::pair<std::string, std::string>> earned;
    for (const json& params : run.earnings) earned.push_back(Earned(params));
    const std::string r = std::to_string(reward), r2 = std::to_string(2 * reward);
    // The whole list is compared, in order: the level's reward, its video's double, then two shop
    // videos. The video closed early must leave no entry.
    EXPECT_EQ(earned, (std::vector<std::pair<std::string, std::string>>{{"2_1", r}, {"2_1", r2}, {"3_1", "50"}, {"3_1", "50"}}));
}

TEST(RewardedVideoTest, WithTheMusicOptionOffTheMusicStaysPausedAfterAVideo) {
    mf::test::TempDir dir;
    // One tab-separated line sets game_bgm_on to 0 before the game's first start.
    Prepare(dir.path(), "prefs.txt", "i\tgame_bgm_on\t0\n");
    const VideoRun run = Play(dir.path(), {R"({"click": "CoinCounter"})", R"({"wait": 2})", kDump,
                                           R"({"click": "FreeCoinsButton"})", R"({"wait": 2})", kDump,
                                           R"({"wait": 5})", R"({"click": "AdCloseButton"})", R"({"wait": 2})", kDump});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["musicPlaying"], true) << "the music runs muted while its option is off";
    EXPECT_EQ(run.dumps[1]["timeScale"], 0.0);
    EXPECT_EQ(run.dumps[1]["musicPlaying"], false);
    EXPECT_EQ(run.dumps[2]["timeScale"], 1.0);
    // Before the video musicPlaying was true despite the option, so this false shows that closing
    // a video resumes the music only when the option is on.
    EXPECT_EQ(run.dumps[2]["musicPlaying"], false) << "the video's close does not start music that is off";
    EXPECT_EQ(run.dumps[2]["coins"], run.dumps[0]["coins"].get<int>() + 50);
}

TEST(RewardedVideoTest, WithVideosOffTheOfferWaitsAndNothingPlays) {
    mf::test::TempDir dir;
    // The file switches videos off before the game starts, so the shop's button has nothing to
    // play.
    Prepare(dir.path(), "remote_config.json", R"({"rewarded_video": {"enabled": 0}})");
    const VideoRun run =
        Play(dir.path(), {R"({"click": "CoinCounter"})", R"({"wait": 3})", R"({"click": "FreeCoinsButton"})",
                          R"({"wait": 6})", kDump, R"({"click": "AdCloseButton"})"});
    // The script's last click is meant to fail: with no video there is no AdCloseButton, so the
    // run ends with 1 and the error names the button.
    EXPECT_EQ(run.status, 1) << "there is no video to close";
    EXPECT_NE(run.err.find("AdCloseButton"), std::string::npos) << run.err;
    // The dump stands before the failing click, so it is still printed.
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["videoPlaying"], false);
    EXPECT_EQ(run.dumps[0]["timeScale"], 1.0);
    // These are the 10 coins of a first start: the click on the offer neither paid nor cost
    // anything.
    EXPECT_EQ(run.dumps[0]["coins"], 10);
    EXPECT_TRUE(run.earnings.empty());
}

}  // namespace
