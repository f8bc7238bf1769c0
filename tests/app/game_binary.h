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

// Runs the game binary with `args`, words for the shell (quote paths with Quoted), keeping its output in
// files in `dir`. `env` ("NAME=value ...") goes before the command.
GameRun RunGameBinary(const std::filesystem::path& dir, const std::string& args, const std::string& env = {});

// `path` as one shell word.
std::string Quoted(const std::filesystem::path& path);

}  // namespace mf::test
