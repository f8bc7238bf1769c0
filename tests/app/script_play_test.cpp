#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/backend/image_file.h"
#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using mf::test::Quoted;

std::string Script(std::initializer_list<std::string> lines) {
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    return script;
}

// Runs `script` on the data folder `dir`/data; `env` as for RunGameBinary.
mf::test::GameRun RunScript(const fs::path& dir, const std::string& script, const std::string& env = {}) {
    const fs::path file = dir / "run.jsonl";
    std::ofstream(file) << script;
    const std::string args = "--seed 1 --data-dir " + Quoted(dir / "data") + " --script " + Quoted(file);
    return mf::test::RunGameBinary(dir, args, env);
}

// The coins of each dump line.
std::vector<int> Coins(const mf::test::GameRun& run) {
    std::vector<int> coins;
    for (const std::string& line : run.lines) coins.push_back(nlohmann::json::parse(line).at("coins"));
    return coins;
}

// Clock lines are the time away from the game: the clock set before the first start is when the idle
// reward starts to accrue, moving it on while the game runs pays the hours in between (at the first start's
// rate, a coin a minute), and a restart carries the clock on instead of going back to the system's.
TEST(ScriptClockTest, MovingTheClockOnPaysTheIdleRewardOfTheTimeAway) {
    // Opens the home screen's chest (full or not) and collects what its dialog shows.
    const std::string collect = Script({R"({"wait": 2})", R"({"click": "IdleRewardEntry"})",
                                        R"({"wait": 1})", R"({"click": "CollectButton"})", R"({"wait": 1})",
                                        R"({"dump": true})"});
    const std::string script = Script({
        R"({"clock": 1767225600})",  // 2026-01-01 00:00 UTC
        R"({"dump": true})",
        R"({"clock": 1767232800})",  // two hours on
        collect,
        R"({"restart": true})",
        collect,
        R"({"clock": 1767240000})",  // two more hours
        collect,
    });
    mf::test::TempDir dir;
    const mf::test::GameRun run = RunScript(dir.path(), script);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<int> coins = Coins(run);
    ASSERT_EQ(coins.size(), 4u);
    EXPECT_EQ(coins[0], 10);
    EXPECT_NEAR(coins[1] - coins[0], 120, 2) << "two hours at a coin a minute";
    EXPECT_EQ(coins[2], coins[1]) << "the restart took seconds, not the time since the clock line";
    EXPECT_NEAR(coins[3] - coins[2], 120, 2);
}

// A new player's first three home screens, each guide's target reached by name as a player taps it; the
// dump names each guide while it shows.
TEST(ScriptGuidesTest, ANewPlayerIsGuidedThroughTheFirstThreeHomeScreens) {
    const std::string battle = Script({R"({"wait": 60})", R"({"wait": 2})", R"({"click": "ContinueButton"})",
                                       R"({"wait": 1.2})", R"({"dump": true})"});
    // The play guide; after the first win the recruit guide, then the play guide; after the second win the
    // merge guide, closed by a touch on its hand.
    const std::string first = Script({R"({"wait": 1.2})", R"({"dump": true})", R"({"click": "PlayButton"})"});
    const std::string second = Script(
        {R"({"click": "RecruitEntry"})", R"({"wait": 1.2})", R"({"dump": true})", R"({"click": "PlayButton"})"});
    const std::string third = Script({R"({"click": "GuideTouch"})", R"({"wait": 0.5})", R"({"dump": true})"});
    const std::string script = first + battle + second + battle + third;
    mf::test::TempDir dir;
    const mf::test::GameRun run = RunScript(dir.path(), script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 5u);
    struct Expected {
        int level, recruits;
        std::vector<std::string> dialogs;
    };
    const Expected expected[] = {{1, 3, {"CommonGuideDialog"}},
                                 {2, 3, {"CommonGuideDialog"}},
                                 {2, 4, {"CommonGuideDialog"}},
                                 {3, 4, {"DragGuideDialog"}},
                                 {3, 4, {}}};
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        SCOPED_TRACE(run.lines[i]);
        const nlohmann::json dump = nlohmann::json::parse(run.lines[i]);
        EXPECT_EQ(dump.at("level"), expected[i].level);
        EXPECT_EQ(dump.at("recruits"), expected[i].recruits);
        EXPECT_EQ(dump.at("dialogs").get<std::vector<std::string>>(), expected[i].dialogs);
    }
}

// A restart makes a new engine, which the allocator tends to put where the old one was. With the reuse
// that AddressSanitizer normally holds back allowed, as in a release build, each new engine is drawn too.
TEST(ScriptScreenshotTest, AScreenshotAfterARestartIsWritten) {
    mf::test::TempDir dir;
    const fs::path shots[] = {dir.path() / "first.png", dir.path() / "restarted.png",
                              dir.path() / "restarted-again.png"};
    auto shot = [](const fs::path& file) {
        return "{\"screenshot\": " + nlohmann::json(file.string()).dump() + "}";
    };
    const mf::test::GameRun run =
        RunScript(dir.path(),
                  Script({shot(shots[0]), R"({"restart": true})", R"({"wait": 1})", shot(shots[1]),
                          R"({"restart": true})", shot(shots[2])}),
                  "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const fs::path& file : shots) {
        SCOPED_TRACE(file.string());
        engine::RgbaImage img;
        std::string error;
        ASSERT_TRUE(engine::ReadPng(file, img, error)) << error;
        EXPECT_EQ(img.width, 1080);
        EXPECT_EQ(img.height, 1920);
    }
}

}  // namespace

namespace {

nlohmann::json Dump(const mf::test::GameRun& run, std::size_t i) { return nlohmann::json::parse(run.lines.at(i)); }

// Keys go in as the window's keys do: Escape pauses a battle (the dump says so), P resumes it, Space pauses
// again and the back key resumes it; the battle's time scale comes back each time.
TEST(ScriptKeysTest, KeysPauseAndResumeABattle) {
    const std::string script = Script({R"({"click": "PlayButton"})", R"({"wait": 4})", R"({"key": "Escape"})",
                                       R"({"dump": true})", R"({"key": "p"})", R"({"dump": true})",
                                       R"({"key": "Space"})", R"({"dump": true})", R"({"key": "AC Back"})",
                                       R"({"dump": true})", R"({"key": ["Left Alt", "Return"]})", R"({"dump": true})"});
    mf::test::TempDir dir;
    const mf::test::GameRun run = RunScript(dir.path(), script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 5u);
    const bool paused[] = {true, false, true, false, false};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json d = Dump(run, i);
        EXPECT_EQ(d.at("paused"), paused[i]);
        EXPECT_EQ(d.at("timeScale"), paused[i] ? 0.0 : 1.0);
        EXPECT_EQ(d.at("state"), "Play");
    }
}

// A first start played without a pointer, once by keys and once by a controller: a merge on the board (pick
// up, one step right, drop), Battle, the level won and its end passed with its focused Continue, a recruit.
TEST(ScriptKeysTest, AFirstStartPlaysByKeysAloneAndByAControllerAlone) {
    const struct {
        const char* name;
        const char* pickUp;
        const char* right;
        const char* battle;
        const char* recruit;
    } hands[] = {{"keys", R"({"key": "Space"})", R"({"key": "Right"})", R"({"key": "Return"})", R"({"key": "R"})"},
                 {"pad", R"({"pad": "a"})", R"({"pad": "dpright"})", R"({"pad": "start"})", R"({"pad": "x"})"}};
    for (const auto& h : hands) {
        SCOPED_TRACE(h.name);
        const std::string script =
            Script({h.pickUp, h.right, h.pickUp, R"({"wait": 1})", R"({"dump": true})", h.battle, R"({"wait": 63})",
                    R"({"dump": true})", h.battle, R"({"wait": 3})", R"({"dump": true})", h.recruit, R"({"wait": 2})",
                    R"({"dump": true})"});
        mf::test::TempDir dir;
        const mf::test::GameRun run = RunScript(dir.path(), script);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.lines.size(), 4u);
        const nlohmann::json merged = Dump(run, 0), won = Dump(run, 1), home = Dump(run, 2), recruited = Dump(run, 3);
        EXPECT_EQ(merged.at("board"), nlohmann::json::parse(R"([{"position": 1, "kind": 1, "lv": 2},
                                                                {"position": 2, "kind": 21, "lv": 1}])"));
        EXPECT_EQ(merged.at("cursor"), 1);
        EXPECT_EQ(won.at("level"), 2);
        EXPECT_EQ(won.at("dialogs"), nlohmann::json::parse(R"(["GameEndDialog"])"));
        EXPECT_EQ(won.at("focus"), "ContinueButton");
        EXPECT_EQ(won.at("cursor"), -1) << "the cursor leaves with the home screen";
        EXPECT_EQ(home.at("state"), "Stop");
        EXPECT_EQ(home.at("focus"), nullptr);
        EXPECT_EQ(recruited.at("recruits"), home.at("recruits").get<int>() + 1);
        EXPECT_EQ(recruited.at("board").size(), 3u);
    }
}

// The settings' Export writes a copy where the player keeps documents; Import brings it back over later
// progress, the present save kept aside in the data folder, and the settings say so after the restart.
TEST(ScriptSaveCopyTest, TheSettingsExportACopyAndBringItBackWithThePresentSaveKeptAside) {
    const std::string script = Script({
        R"({"wait": 1})", R"({"click": "SettingsButton"})", R"({"wait": 1})", R"({"click": "ExportButton"})",
        R"({"key": "Escape"})", R"({"wait": 0.5})", R"({"dump": true})",
        R"({"click": "RecruitEntry"})", R"({"wait": 1})", R"({"dump": true})",
        R"({"click": "SettingsButton"})", R"({"wait": 1})", R"({"click": "ImportButton"})", R"({"wait": 1})",
        R"({"click": "CopyButton0"})", R"({"wait": 0.5})", R"({"click": "BringBackButton"})", R"({"wait": 1.5})",
        R"({"dump": true})"});
    mf::test::TempDir dir;
    const fs::path copies = dir.path() / "copies";
    const mf::test::GameRun run = RunScript(dir.path(), script, "MERGEFRONT_SAVE_COPY_FOLDER=" + Quoted(copies));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 3u);
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(copies)) written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].extension(), ".mfsave");

    const nlohmann::json exported = Dump(run, 0), later = Dump(run, 1), back = Dump(run, 2);
    ASSERT_NE(later.at("recruits"), exported.at("recruits")) << "the recruit changed the progress";
    for (const char* key : {"level", "coins", "recruits", "board"}) EXPECT_EQ(back.at(key), exported.at(key)) << key;
    EXPECT_NE(back.at("dialogs").dump().find("SettingsDialog"), std::string::npos) << "the settings tell what happened";

    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir.path() / "data"))
        if (entry.is_directory() && entry.path().filename().string().rfind("replaced-save-", 0) == 0)
            kept += fs::exists(entry.path() / "Config") ? 1 : 0;
    EXPECT_EQ(kept, 1) << "the save the copy replaced is kept aside, database and all";
}

}  // namespace

namespace {

// The pause's Retreat, as a player taps it in a battle well under way: asked once more ("Fight on" goes back
// to the pause), then the battle ends with nothing paid, the level as it was and the player home, for good
// (a restart finds the same). The analytics hear a retreat, neither a loss nor any coins.
TEST(ScriptRetreatTest, RetreatEndsTheBattleWithNothingPaidAndTheLevelAsItWas) {
    const std::string script = Script({
        R"({"dump": true})", R"({"click": "PlayButton"})", R"({"wait": 20})", R"({"click": "PauseButton"})",
        R"({"click": "RetreatButton"})", R"({"wait": 0.6})", R"({"dump": true})", R"({"click": "RetreatCancelButton"})",
        R"({"dump": true})", R"({"click": "RetreatButton"})", R"({"wait": 0.6})", R"({"click": "RetreatConfirmButton"})",
        R"({"wait": 1})", R"({"dump": true})", R"({"restart": true})", R"({"dump": true})",
    });
    mf::test::TempDir dir;
    const mf::test::GameRun run = RunScript(dir.path(), script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 5u);
    const nlohmann::json before = Dump(run, 0);
    EXPECT_EQ(Dump(run, 1).at("dialogs"), nlohmann::json({"PauseDialog", "RetreatDialog"}));
    EXPECT_GT(Dump(run, 1).at("enemies"), 0) << "a battle under way";
    EXPECT_EQ(Dump(run, 2).at("dialogs"), nlohmann::json({"PauseDialog"}));
    EXPECT_TRUE(Dump(run, 2).at("paused"));
    for (std::size_t i : {3u, 4u}) {
        SCOPED_TRACE(run.lines[i]);
        const nlohmann::json home = Dump(run, i);
        for (const char* key : {"level", "chapter", "coins", "recruits", "board"}) EXPECT_EQ(home.at(key), before.at(key)) << key;
        EXPECT_EQ(home.at("state"), "Stop");
        EXPECT_EQ(home.at("timeScale"), 1.0);
        EXPECT_FALSE(home.at("paused"));
        EXPECT_EQ(home.at("enemies"), 0);
        EXPECT_EQ(home.at("dialogs"), nlohmann::json::array());
    }
    std::vector<std::string> events;
    std::ifstream log(dir.path() / "data" / "analytics.log");
    for (std::string line; std::getline(log, line);) events.push_back(nlohmann::json::parse(line).at("name"));
    EXPECT_EQ(events, (std::vector<std::string>{"level_start", "level_retreat"}));
    std::ifstream errors(dir.path() / "data" / "errors.log");
    const std::string caught((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_EQ(caught.find(" caught: "), std::string::npos) << caught;
}

}  // namespace
