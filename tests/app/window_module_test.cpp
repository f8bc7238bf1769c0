// The game binary without its window module, or with a file in its place that is not one: a run without a
// window does not need it; a run that draws says so in one line and exits, and nothing crashes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using mf::test::Quoted;

struct CopyRun {
    int status = -1;
    std::string err;
};

CopyRun RunCopy(const fs::path& game, const fs::path& dir, const std::string& args) {
    const fs::path err = dir / "err.txt";
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen " + Quoted(game) +
                            " --resources " + Quoted(fs::path(MF_SOURCE_DIR) / "resources") + " " + args +
                            " >/dev/null 2>" + Quoted(err);
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, mf::test::ReadAll(err)};
}

// A library this test has mapped itself, by the start of its file name.
fs::path MappedLibrary(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (const auto at = line.find('/');
            at != std::string::npos && fs::path(line.substr(at)).filename().string().starts_with(name))
            return line.substr(at);
    return {};
}

struct Module {
    const char* name;
    std::string bytes;    // what lies where the module belongs: nothing, junk, or a copy of another library
    const char* library;  // the other library (mapped by this test too), or null
    std::string error;    // the line after "mergefront: "; "MODULE" stands for the module's path
};

class WindowModuleTest : public ::testing::TestWithParam<Module> {};

TEST_P(WindowModuleTest, OnlyARunThatDrawsNeedsItAndItSaysSoInOneLine) {
    mf::test::TempDir dir;
    const fs::path game = dir.path() / "bin" / "mergefront";
    const fs::path module = dir.path() / "lib" / "mergefront" / "mergefront-window.so";
    fs::create_directories(game.parent_path());
    fs::copy_file(MF_GAME_BINARY, game);
    fs::create_directories(module.parent_path());
    if (GetParam().library)
        fs::copy_file(MappedLibrary(GetParam().library), module);
    else if (!GetParam().bytes.empty())
        std::ofstream(module) << GetParam().bytes;
    std::string error = GetParam().error;
    error.replace(error.find("MODULE"), 6, module.string());

    const CopyRun headless =
        RunCopy(game, dir.path(), "--headless --frames 0 --data-dir " + Quoted(dir.path() / "a"));
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(headless.err, "");

    const fs::path shot = dir.path() / "shot.png";
    const CopyRun drawn =
        RunCopy(game, dir.path(), "--screenshot " + Quoted(shot) + " --data-dir " + Quoted(dir.path() / "b"));
    EXPECT_EQ(drawn.status, 1);
    EXPECT_EQ(drawn.err, "mergefront: " + error + "\n");
    EXPECT_FALSE(fs::exists(shot));
}

INSTANTIATE_TEST_SUITE_P(
    Modules, WindowModuleTest,
    ::testing::Values(
        Module{"Missing", "", nullptr,
               "cannot open the window module: MODULE: cannot open shared object file: "
               "No such file or directory"},
        Module{"NotALibrary", std::string(256, 'x'), nullptr,
               "cannot open the window module: MODULE: invalid ELF header"},
        Module{"AnotherLibrary", "", "libsodium",
               "the window module MODULE is not the one built with this game (reinstall the game)"}),
    [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.name); });

}  // namespace
