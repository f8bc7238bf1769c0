/*
 * Runs the built game as a separate process on small JSON-lines scripts and checks its exit
 * status, its standard error and the state it dumps. Each test writes into its own temporary
 * folder, and RunScript turns one script into one process run and its captured results. The tests
 * cover a played session, scripts refused before anything runs, and a command that fails midway.
 * Status 0 stands for a finished script, 2 for a refused one and 1 for a failed command.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

struct ScriptRun {
    // Stays -1 unless the process exits normally, so a crash matches none of the statuses the
    // tests expect.
    int status = -1;
    std::vector<nlohmann::json> dumps;
    std::string err;
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the game binary on a script, on the data folder `dir`/data; the dumps are its output lines.
ScriptRun RunScript(const std::filesystem::path& dir, const std::string& script) {
    const auto file = dir / "run.jsonl", out = dir / "out.txt", err = dir / "err.txt";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the game opens it.
    std::ofstream(file) << script;
    // Leak detection is off so that a leak report at exit cannot change the status under test.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" MF_GAME_BINARY "' --headless --data-dir '" +
                            (dir / "data").string() + "' --script '" + file.string() + "' >'" + out.string() +
                            "' 2>'" + err.string() + "'";
    ScriptRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(ReadAll(out));
    // With exceptions off, a line that is not JSON becomes a discarded value and still counts in
    // dumps.size().
    for (std::string line; std::getline(lines, line);)
        run.dumps.push_back(nlohmann::json::parse(line, nullptr, false));
    run.err = ReadAll(err);
    return run;
}

TEST(ScriptTest, AFirstSessionWinsLevelOneAndARestartKeepsEverything) {
    mf::test::TempDir dir;
    const ScriptRun run = RunScript(dir.path(),
                                    "{\"dump\": true}\n"
                                    "{\"click\": \"PlayButton\"}\n"
                                    "{\"wait\": 3}\n"
                                    "{\"dump\": true}\n"
                                    "\n"
                                    "{\"wait\": 90}\n"
                                    "{\"dump\": true}\n"
                                    "{\"restart\": true}\n"
                                    "{\"dump\": true}\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Four dump commands give four entries; the blank line in the script adds none and is no
    // error.
    ASSERT_EQ(run.dumps.size(), 4u);
    const nlohmann::json& first = run.dumps[0];
    EXPECT_EQ(first["scene"], "Main");
    EXPECT_EQ(first["level"], 1);
    EXPECT_EQ(first["coins"], 10);
    EXPECT_EQ(first["recruits"], 3);
    EXPECT_EQ(first["state"], "Stop");
    EXPECT_EQ(first["board"], nlohmann::json::parse(R"([{"position": 0, "kind": 1, "lv": 1},
        {"position": 1, "kind": 1, "lv": 1}, {"position": 2, "kind": 21, "lv": 1}])"));
    EXPECT_EQ(first["figures"], 3);

    EXPECT_EQ(run.dumps[1]["state"], "Play");
    EXPECT_EQ(run.dumps[1]["dialogs"], nlohmann::json::array());

    const nlohmann::json& won = run.dumps[2];
    EXPECT_EQ(won["state"], "Stop");
    EXPECT_EQ(won["level"], 2);
    EXPECT_GT(won["coins"].get<int>(), 10);
    EXPECT_EQ(won["dialogs"], nlohmann::json::array({"GameEndDialog"}));

    // The won state is the reference because the coins earned are only known to exceed 10. The
    // open dialog is the one thing expected to differ.
    nlohmann::json restarted = run.dumps[3], before = won;
    EXPECT_EQ(restarted["dialogs"], nlohmann::json::array());
    for (const char* key : {"level", "chapter", "coins", "recruits", "board", "figures"})
        EXPECT_EQ(restarted[key], before[key]) << key;
}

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

TEST(ScriptTest, ALineThatCannotBeCarriedOutNamesItsLine) {
    mf::test::TempDir dir;
    const ScriptRun run = RunScript(dir.path(), "{\"dump\": true}\n{\"click\": \"NoSuchButton\"}\n{\"dump\": true}\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2: no interface element named \"NoSuchButton\""), std::string::npos) << run.err;
    // The dump before the failing click is kept, and the one after it never runs.
    EXPECT_EQ(run.dumps.size(), 1u);
}

}  // namespace
