// Which libraries a run of the game maps, read from the running process's /proc/PID/maps: a run without a
// window maps none of the window's (SDL and its companions, Xlib, the window module), none of Cairo's and
// not libcurl, which it never calls; a run that draws maps them (which shows the reading finds them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/background_process.h"
#include "tests/support/temp_dir.h"

namespace {

// The file names of the shared objects mapped by process `pid`.
std::set<std::string> MappedLibraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> names;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.rfind('/');
        if (slash == std::string::npos) continue;
        const std::string name = line.substr(slash + 1);
        if (name.find(".so") != std::string::npos) names.insert(name);
    }
    return names;
}

// The mapped libraries whose names start with one of `prefixes`.
std::vector<std::string> Among(const std::set<std::string>& libraries,
                               const std::vector<std::string>& prefixes) {
    std::vector<std::string> found;
    for (const std::string& library : libraries)
        for (const std::string& prefix : prefixes)
            if (library.starts_with(prefix)) found.push_back(library);
    return found;
}

const std::vector<std::string> kWindowLibraries = {"libSDL2", "libX11", "libcairo", "libcurl",
                                                   "mergefront-window"};

struct Mode {
    const char* name;
    std::string script;  // the play script, when the run is a script ("SHOT": a file in the test's folder)
    std::vector<std::string> args;    // besides --data-dir and the script
    std::vector<std::string> mapped;  // of kWindowLibraries, what the run must map (empty: none of them)
};

void PrintTo(const Mode& mode, std::ostream* os) {
    *os << mode.name;
}

class LoadedLibrariesTest : public ::testing::TestWithParam<Mode> {};

// Each run prints a line once it is where the libraries are looked at, then goes on for long enough to be
// read while it runs, and is stopped.
TEST_P(LoadedLibrariesTest, ARunMapsOnlyWhatItUses) {
    const Mode& mode = GetParam();
    mf::test::TempDir dir;
    std::vector<std::string> args = {"--data-dir", (dir.path() / "data").string()};
    if (!mode.script.empty()) {
        const auto script = dir.path() / "run.jsonl";
        std::string text = mode.script;
        if (const auto at = text.find("SHOT"); at != std::string::npos)
            text.replace(at, 4, (dir.path() / "shot.png").string());
        std::ofstream(script) << text;
        args.insert(args.end(), {"--script", script.string()});
    }
    args.insert(args.end(), mode.args.begin(), mode.args.end());
    mf::test::BackgroundProcess game(MF_GAME_BINARY, args);
    ASSERT_TRUE(game.WaitForLine("{")) << game.err();
    const std::set<std::string> libraries = MappedLibraries(game.pid());
    game.Signal(SIGTERM);
    game.Wait();

    ASSERT_FALSE(Among(libraries, {"libsqlcipher"}).empty()) << "the maps were not read";
    for (const std::string& prefix : mode.mapped)
        EXPECT_FALSE(Among(libraries, {prefix}).empty()) << mode.name << " maps no " << prefix;
    std::vector<std::string> unexpected;
    for (const std::string& prefix : kWindowLibraries)
        if (std::find(mode.mapped.begin(), mode.mapped.end(), prefix) == mode.mapped.end())
            for (const std::string& library : Among(libraries, {prefix}))
                unexpected.push_back(library);
    EXPECT_TRUE(unexpected.empty()) << mode.name << " maps " << ::testing::PrintToString(unexpected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LoadedLibrariesTest,
    ::testing::Values(
        // A state dump after the whole start, then an hour of frames.
        Mode{"a headless script", "{\"dump\": true}\n{\"frames\": 216000}\n", {"--headless"}, {}},
        // The first level's line, while the second level plays.
        Mode{"the autoplay", "", {"--headless", "--autoplay", "--json", "--seed", "1"}, {}},
        // A picture needs the window host, SDL and Cairo; still no server is asked.
        Mode{"a script that takes a screenshot",
             "{\"screenshot\": \"SHOT\"}\n{\"dump\": true}\n{\"frames\": 216000}\n",
             {"--window", "540x960"},
             {"libSDL2", "libX11", "libcairo", "mergefront-window"}}),
    [](const ::testing::TestParamInfo<Mode>& info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
