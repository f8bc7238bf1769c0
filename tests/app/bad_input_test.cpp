#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using mf::test::Quoted;
using mf::test::RunGameBinary;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every way the game can be started refuses a data folder or resources folder it cannot use, before it
// opens a window or touches a save, with its own reason and exit code 2; what was there stays as it was.
TEST(BadStartTest, EveryModeRefusesAFolderItCannotUseWithItsReason) {
    mf::test::TempDir dir;
    const fs::path data = dir.path() / "data", file = dir.path() / "a-file";
    Write(file, "the player's notes");
    const fs::path script = dir.path() / "dump.jsonl";
    Write(script, "{\"dump\": true}\n");
    // Missing every table and folder but one level.
    const fs::path partial = dir.path() / "partial";
    Write(partial / "Levels" / "1.json", "{}");
    struct Case {
        std::string folders;
        std::string reason;
    };
    const Case cases[] = {
        {"--data-dir ''", "--data-dir needs a folder name"},
        {"--data-dir " + Quoted(data) + " --resources ''", "--resources needs a folder name"},
        {"--data-dir " + Quoted(file), "the data folder '" + file.string() + "' is a file"},
        {"--data-dir " + Quoted(file / "data"),
         "the data folder '" + (file / "data").string() + "' cannot be made: Not a directory"},
        {"--data-dir " + Quoted(data) + " --resources " + Quoted(dir.path() / "gone"),
         "the resources folder '" + (dir.path() / "gone").string() + "' does not exist"},
        {"--data-dir " + Quoted(data) + " --resources " + Quoted(file),
         "the resources folder '" + file.string() + "' is not a folder"},
        {"--data-dir " + Quoted(data) + " --resources " + Quoted(partial),
         "the resources folder '" + partial.string() +
             "' is incomplete: it has no CSV/Imports/Soldier.csv, CSV/Imports/Enemy.csv, Maps/*.json, "
             "Units/*.json, Languages/*.json"},
    };
    // Each mode bounded, so that a start that got past the checks would still end.
    const std::string modes[] = {
        "--frames 1",  // the window
        "--headless --frames 1",
        "--script " + Quoted(script),
        "--autoplay --levels 1-1",
        "--screenshot " + Quoted(dir.path() / "shot.png"),
    };
    for (const Case& c : cases)
        for (const std::string& mode : modes) {
            SCOPED_TRACE(c.folders + " " + mode);
            const mf::test::GameRun run =
                RunGameBinary(dir.path(), c.folders + " " + mode, "SDL_VIDEODRIVER=offscreen");
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find("mergefront: " + c.reason), std::string::npos) << run.err;
            EXPECT_TRUE(run.lines.empty()) << "nothing ran";
            EXPECT_EQ(Read(file), "the player's notes");
            EXPECT_FALSE(fs::exists(dir.path() / "shot.png"));
        }
    EXPECT_FALSE(fs::exists(data)) << "no case had a data folder to make, and the game never made one";
}

// Script lines the game cannot carry out stop the run there, naming the line (exit 1, the lines before
// have run); lines with numbers out of their range stop it before anything runs (exit 2).
TEST(BadScriptLineTest, EachLineIsRefusedWithItsReasonAndItsLine) {
    struct Case {
        std::string line;
        int status;
        std::string reason;
    };
    const Case cases[] = {
        // Beyond the board and the screen: known once the game runs.
        {R"({"drag": [0, 16]})", 1,
         "line 2: there is no board position 16 (the board has positions 0 to 15)"},
        {R"({"drag": [99, 1]})", 1, "line 2: there is no board position 99"},
        {R"({"press": [1081, 100]})", 1, "line 2: the pixel [1081, 100] is outside the 1080 x 1920 screen"},
        {R"({"release": [10, 1920.5]})", 1,
         "line 2: the pixel [10, 1920.5] is outside the 1080 x 1920 screen"},
        // Beyond the documented bounds, negative or not a number JSON can hold.
        {R"({"wait": 1e300})", 2, "line 2: \"wait\" needs a number of seconds from 0 to 3600"},
        {R"({"wait": 3600.5})", 2, "line 2: \"wait\" needs a number of seconds from 0 to 3600"},
        {R"({"wait": -0.5})", 2, "line 2: \"wait\" needs a number of seconds from 0 to 3600"},
        {R"({"wait": 1e400})", 2, "line 2: not valid JSON"},
        {R"({"frames": 216001})", 2, "line 2: \"frames\" needs a whole number of frames from 0 to 216000"},
        {R"({"frames": 18446744073709551615})", 2, "line 2: \"frames\" needs a whole number of frames"},
        {R"({"frames": -1})", 2, "line 2: \"frames\" needs a whole number of frames"},
        {R"({"drag": [-1, 2]})", 2, "line 2: \"drag\" needs two board positions"},
        {R"({"drag": [0, 1e10]})", 2, "line 2: \"drag\" needs two board positions"},
        {R"({"move": [-1, 5]})", 2, "line 2: \"move\" needs a screen point in pixels, 0 or more each way"},
        {R"({"press": [5, 1e300]})", 2, "line 2: \"press\" needs a screen point in pixels"},
        {R"({"clock": -5})", 2, "line 2: \"clock\" needs Unix seconds from 0 to 2000000000"},
        {R"({"clock": 3000000000})", 2, "line 2: \"clock\" needs Unix seconds from 0 to 2000000000"},
        // Keys by the names SDL knows.
        {R"({"key": "Dance"})", 2, "line 2: \"Dance\" is not a key name"},
        {R"({"key": ["Left Alt", "Entr"]})", 2, "line 2: \"Entr\" is not a key name"},
        {R"({"key": []})", 2, "line 2: \"key\" needs a key name"},
        {R"({"key": 27})", 2, "line 2: \"key\" needs a key name"},
        {R"({"pad": "jump"})", 2, "line 2: \"jump\" is not a controller button"},
        {R"({"pad": 1})", 2, "line 2: \"pad\" needs a controller button name"},
    };
    mf::test::TempDir dir;
    const fs::path script = dir.path() / "run.jsonl";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Write(script, "{\"dump\": true}\n" + c.line + "\n{\"dump\": true}\n");
        const mf::test::GameRun run =
            RunGameBinary(dir.path(), "--headless --data-dir " + Quoted(dir.path() / "data") + " --script " +
                                          Quoted(script));
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find("mergefront: " + script.string() + ": " + c.reason), std::string::npos)
            << run.err;
        EXPECT_EQ(run.lines.size(), c.status == 1 ? 1u : 0u) << "only the lines before a line that fails run";
    }
}

}  // namespace
