#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player or a developer asked for on the command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> resources;
    std::optional<long long> frames;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> renderer;           // --renderer NAME
    std::optional<std::string> screenshot;         // --screenshot FILE
    std::optional<int> windowWidth, windowHeight;  // --window WxH
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the arguments were understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
