#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mf::test {

struct GameRun {
    int status = -1;                 // the exit code; -1 when the process did not exit by itself
    std::vector<std::string> lines;  // standard output
    std::string err;
};

std::string ReadAll(const std::filesystem::path& file);

// `path` as one shell word.
std::string Quoted(const std::filesystem::path& path);

// Runs the game binary with `args`, words for the shell (quote paths with Quoted), keeping its output in
// files in `dir`. `env` ("NAME=value ...") goes before the command.
GameRun RunGameBinary(const std::filesystem::path& dir, const std::string& args, const std::string& env = {});

// Runs the game binary with `args` on the data folder `dir`/data.
GameRun RunGame(const std::filesystem::path& dir, const std::string& args);

}  // namespace mf::test
