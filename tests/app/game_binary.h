#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mf::test {

struct GameRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::string err;
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the game binary with `args` on the data folder `dir`/data.
inline GameRun RunGame(const std::filesystem::path& dir, const std::string& args) {
    const auto out = dir / "out.txt", err = dir / "err.txt";
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" MF_GAME_BINARY "' --data-dir '" +
                            (dir / "data").string() + "' " + args + " >'" + out.string() + "' 2>'" +
                            err.string() + "'";
    GameRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(ReadAll(out));
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(line);
    run.err = ReadAll(err);
    return run;
}

}  // namespace mf::test
