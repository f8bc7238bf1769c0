/*
 * Carries the server's settings from the command line to main: the defaults with the given options
 * laid over them, and an error text to check first.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace MergefrontApi {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::int64_t timeOffset = 0;
    bool help = false;
};

struct ServerOptionsResult {
    ServerOptions options;
    std::string error;  // empty when the arguments were understood
};

ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args);
std::string ServerUsageText();

}  // namespace MergefrontApi
