/*
 * Runs the real game binary through its script, autoplay and option handling, and checks exit
 * codes, messages and printed output. RunScript writes the commands to a file, starts the game and
 * parses each output line as a state dump, while Autoplay clears the data folder first and returns
 * the lines as they are. The data folder outlives a single run, so a test that needs a new player
 * takes a new temporary folder or deletes the old data. Exit code 0 means the run finished, 1 that
 * a command failed while running, and 2 that the input was refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/image_file.h"
#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using mf::test::GameRun;
using mf::test::RunGame;

// The dumps stand in the order of the script's dump commands, which is how the tests tell them
// apart.
struct ScriptRun {
    int status = -1;
    std::vector<nlohmann::json> dumps;
    std::string err;
};

// Runs a script headless, on the same dice every run; the dumps are its output lines.
ScriptRun RunScript(const std::filesystem::path& dir, const std::string& script) {
    const auto file = dir / "run.jsonl";
    std::ofstream(file) << script;
    const GameRun game = RunGame(dir, "--headless --seed 1 --script '" + file.string() + "'");
    ScriptRun run{game.status, {}, game.err};
    // With exceptions turned off, a line that is not JSON becomes a discarded value and still
    // counts, so stray output shows up in the number of dumps.
    for (const std::string& line : game.lines) run.dumps.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

// Kind and level at each occupied position, from a dump's board.
std::map<int, std::pair<int, int>> Board(const nlohmann::json& dump) {
    // Keyed by position, so a test can ask for one cell whatever order the dump lists them in.
    // Asking for an empty cell with [] gives the pair 0, 0, which fails a comparison instead of
    // crashing.
    std::map<int, std::pair<int, int>> board;
    for (const auto& cell : dump["board"]) board[cell["position"]] = {cell["kind"], cell["lv"]};
    return board;
}

// Follows one player from the first start through two won levels. The restart comes between the
// paid recruit and the merge, so everything after it builds on what was loaded from the save.
TEST(ScriptTest, ANewPlayersFirstSessionWithARestartInTheMiddle) {
    mf::test::TempDir dir;
    // The empty line among the commands is deliberate: it must be skipped and must not end or fail
    // the script.
    const ScriptRun run = RunScript(dir.path(),
                                    "{\"dump\": true}\n"  // the first start
                                    "{\"click\": \"PlayButton\"}\n"
                                    "{\"wait\": 3}\n"
                                    "{\"dump\": true}\n"  // the battle runs
                                    "\n"
                                    "{\"wait\": 60}\n"
                                    "{\"dump\": true}\n"  // level 1 won
                                    "{\"click\": \"ContinueButton\"}\n"
                                    "{\"wait\": 1}\n"
                                    "{\"click\": \"RecruitEntry\"}\n"
                                    "{\"wait\": 1.5}\n"
                                    "{\"dump\": true}\n"  // the first paid recruit
                                    "{\"restart\": true}\n"
                                    "{\"dump\": true}\n"
                                    "{\"drag\": [1, 0]}\n"
                                    "{\"wait\": 1}\n"
                                    "{\"dump\": true}\n"  // a merge
                                    "{\"click\": \"PlayButton\"}\n"
                                    "{\"wait\": 90}\n"
                                    "{\"dump\": true}\n");  // level 2 won
    ASSERT_EQ(run.status, 0) << run.err;
    // Has to stop the test on a mismatch, because the references below index up to dumps[6].
    ASSERT_EQ(run.dumps.size(), 7u);
    const nlohmann::json &first = run.dumps[0], &battle = run.dumps[1], &won1 = run.dumps[2],
                         &recruited = run.dumps[3], &restarted = run.dumps[4], &merged = run.dumps[5],
                         &won2 = run.dumps[6];
    EXPECT_EQ(first["scene"], "Main");
    EXPECT_EQ(first["level"], 1);
    EXPECT_EQ(first["coins"], 10);
    EXPECT_EQ(first["recruits"], 3);
    EXPECT_EQ(first["state"], "Stop");
    // Positions 0 and 1 hold the same kind at the same level, which is what makes the later drag
    // from 1 to 0 a merge.
    EXPECT_EQ(first["board"], nlohmann::json::parse(R"([{"position": 0, "kind": 1, "lv": 1},
        {"position": 1, "kind": 1, "lv": 1}, {"position": 2, "kind": 21, "lv": 1}])"));
    EXPECT_EQ(first["figures"], 3);
    EXPECT_EQ(battle["state"], "Play");
    EXPECT_EQ(battle["dialogs"], nlohmann::json::array());

    EXPECT_EQ(won1["level"], 2);
    EXPECT_EQ(won1["state"], "Stop");
    EXPECT_EQ(won1["dialogs"], nlohmann::json::array({"GameEndDialog"}));
    // Remembered because the reward is not fixed here; the recruit's price is then checked as a
    // difference of 3 from it.
    const int coins = won1["coins"];
    EXPECT_GT(coins, 10);

    EXPECT_EQ(recruited["recruits"], 4);
    EXPECT_EQ(recruited["coins"], coins - 3);
    // The three starting figures fill positions 0 to 2, so the new one belongs on 3.
    EXPECT_EQ(Board(recruited)[3].second, 1) << "the recruit stands on the first free cell";

    // Everything saved must come back equal. Dialogs are checked on their own, since an open one
    // is not carried over the restart.
    for (const char* key : {"level", "chapter", "coins", "recruits", "board", "figures"})
        EXPECT_EQ(restarted[key], recruited[key]) << key;
    EXPECT_EQ(restarted["dialogs"], nlohmann::json::array());

    // Two figures of kind 1 and level 1 become one of kind 1 and level 2 on the target cell 0, and
    // the source cell 1 is left empty. The coins stay equal because merging is free.
    EXPECT_EQ(Board(merged)[0], std::make_pair(1, 2));
    EXPECT_EQ(Board(merged).count(1), 0u);
    EXPECT_EQ(merged["coins"], restarted["coins"]);

    EXPECT_EQ(won2["level"], 3);
    EXPECT_GT(won2["coins"].get<int>(), merged["coins"].get<int>());
}

// The faulty line always follows a valid dump. If the script were checked only as it ran, that
// dump would be printed, so the empty output shows that the whole script is checked first.
TEST(ScriptTest, ALineThatIsNotUnderstoodStopsTheRunBeforeItStarts) {
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"{\"dance\": 2}", "line 2: unknown command \"dance\""},
        {"{\"wait\": 1", "line 2: not valid JSON"},
        {"{\"wait\": -1}", "line 2: \"wait\" needs a number of seconds"},
        {"{\"drag\": [0]}", "line 2: \"drag\" needs two board positions"},
        {"{\"wait\": 1, \"dump\": true}", "line 2: needs one object with one command"},
    };
    mf::test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptRun run = RunScript(dir.path(), "{\"dump\": true}\n" + c.line + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.dumps.empty()) << "nothing runs";
    }
}

// This line is well formed, so it fails only when it is reached. The dump before it is printed and
// the one after it is not, which gives exactly one dump and exit 1.
TEST(ScriptTest, ALineThatCannotBeCarriedOutNamesItsLine) {
    mf::test::TempDir dir;
    const ScriptRun run = RunScript(dir.path(), "{\"dump\": true}\n{\"click\": \"NoSuchButton\"}\n{\"dump\": true}\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2: no interface element named \"NoSuchButton\""), std::string::npos) << run.err;
    EXPECT_EQ(run.dumps.size(), 1u);
}

}  // namespace

namespace {

TEST(ScriptTest, AScreenshotLineSavesTheFrameAsAPicture) {
    mf::test::TempDir dir;
    const auto shot = dir.path() / "home.png";
    const ScriptRun run = RunScript(dir.path(), "{\"wait\": 1}\n{\"screenshot\": \"" + shot.string() + "\"}\n");
    ASSERT_EQ(run.status, 0) << run.err;
    engine::RgbaImage img;
    std::string error;
    // Stops the test on failure, since the size below means nothing for a picture that was not
    // read.
    ASSERT_TRUE(engine::ReadPng(shot, img, error)) << error;
    EXPECT_EQ(img.width, 1080);
    EXPECT_EQ(img.height, 1920);
}

// The autoplay's output on a new data folder.
std::vector<std::string> Autoplay(const std::filesystem::path& dir, const std::string& args, int& status) {
    // Each call has to begin as a new player. Otherwise the second run would start from the save
    // the first one left, and the two could not be compared.
    std::filesystem::remove_all(dir / "data");
    const GameRun run = RunGame(dir, "--autoplay " + args);
    status = run.status;
    return run.lines;
}

TEST(AutoplayTest, PlaysTheFirstLevelsTheSameWayForTheSameSeed) {
    mf::test::TempDir dir;
    int status = -1;
    const std::vector<std::string> first = Autoplay(dir.path(), "--levels 1-3 --seed 5 --json", status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(first.size(), 3u);
    // Rows come in level order, so level 1 is at index 0.
    for (int level = 1; level <= 3; ++level) {
        const nlohmann::json row = nlohmann::json::parse(first[level - 1]);
        EXPECT_EQ(row["level"], level);
        EXPECT_EQ(row["outcome"], "win");
        EXPECT_GE(row["tries"].get<int>(), 1);
        EXPECT_GT(row["battleSeconds"].get<double>(), 0);
        EXPECT_GT(row["coinsAfter"].get<int>(), 0);
        EXPECT_GT(row["armyValue"].get<int>(), 3) << "it recruits and merges";
    }
    // Compares the lines as text, so every printed value, battle times included, has to repeat for
    // the same seed.
    EXPECT_EQ(Autoplay(dir.path(), "--levels 1-3 --seed 5 --json", status), first);

    // Without --json the output is a table for people, so the single level 1-1 gives two lines.
    const std::vector<std::string> table = Autoplay(dir.path(), "--levels 1-1", status);
    ASSERT_EQ(table.size(), 2u) << "a header and one row";
    EXPECT_NE(table[0].find("outcome"), std::string::npos);
    // An unknown strategy is refused like any bad option; only the status matters here, so the
    // lines are dropped.
    Autoplay(dir.path(), "--strategy dreamy", status);
    EXPECT_EQ(status, 2);
}

}  // namespace

namespace {

TEST(HeadlessOptionsTest, BadOptionsAreRefusedWithAReason) {
    struct Case {
        std::string args;
        std::string message;
    };
    // 9-3 reads as a range but breaks A <= B, while x is no range at all, hence two messages. The
    // arguments are shell words, so '' reaches the game as an empty file name.
    const Case cases[] = {
        {"--levels 9-3 --autoplay", "--levels needs 1 <= A <= B"},
        {"--levels x --autoplay", "--levels needs a range like 1-55"},
        {"--json", "go with --autoplay"},
        {"--script s.jsonl --autoplay", "choose one"},
        {"--script ''", "--script needs a file name"},
        {"--script /no/such/script.jsonl", "cannot read the script"},
    };
    mf::test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const GameRun run = RunGame(dir.path(), c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace

namespace {

// --frames counts from the home screen: even a run of no frames has made the save, the player's first
// recruits among it, and says nothing of a start that stopped.
TEST(HeadlessOptionsTest, FramesCountFromTheHomeScreen) {
    mf::test::TempDir dir;
    for (const char* frames : {"0", "3"}) {
        SCOPED_TRACE(frames);
        const GameRun run = RunGame(dir.path(), std::string("--headless --verbose --frames ") + frames);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("saved: first recruits"), std::string::npos) << run.err;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "Config"));
        // Gives the next frame count a first start of its own; on a kept save the first recruits
        // would already be there.
        std::filesystem::remove_all(dir.path() / "data");
    }
}

}  // namespace
