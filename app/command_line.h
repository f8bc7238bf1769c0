#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
    std::optional<std::string> script;             // --script FILE
    std::optional<std::string> exportSave;         // --export-save FILE
    std::optional<std::string> importSave;         // --import-save FILE
    bool autoplay = false;
    std::optional<std::pair<int, int>> levels;     // --levels A-B
    std::optional<std::string> strategy;           // --strategy NAME
    bool json = false;
    bool testLevel = false;                        // --test-level: the developer's level jump
    std::optional<std::string> apiUrl;             // --api-url URL: the game's API server
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the arguments were understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
