/*
 * Starts the real game through the shell and hands its exit code and output to the tests. RunGame
 * adds the data folder and passes on to RunGameBinary, which sends both streams to files and reads
 * them back once the process has ended. Each run in a folder overwrites the out.txt and err.txt of
 * the last.
 */
#include "tests/app/game_binary.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace mf::test {

// A file that cannot be opened reads as empty.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Quoted(const std::filesystem::path& path) {
    std::string word = "'";
    // Closes the quote, adds an escaped one and reopens: a'b becomes 'a'\''b'.
    for (char c : path.string()) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

GameRun RunGameBinary(const std::filesystem::path& dir, const std::string& args, const std::string& env) {
    const auto out = dir / "out.txt", err = dir / "err.txt";
    // What these runs look at is the game's behaviour, not memory it leaves to the exit.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + env + " '" MF_GAME_BINARY "' " + args + " >" +
                            Quoted(out) + " 2>" + Quoted(err);
    GameRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(ReadAll(out));
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    run.err = ReadAll(err);
    return run;
}

GameRun RunGame(const std::filesystem::path& dir, const std::string& args) {
    return RunGameBinary(dir, "--data-dir " + Quoted(dir / "data") + " " + args);
}

}  // namespace mf::test
