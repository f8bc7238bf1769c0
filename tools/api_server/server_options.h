#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace MergefrontApi {

enum class LogFormat { Text, Json };

// How the server serves: the address, the clock and the bounds it keeps each connection within.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::int64_t timeOffset = 0;
    int threads = 0;  // 0: one per core
    int maxConnections = 16384;
    int requestTimeout = 5;  // seconds from a request's first byte to its whole head and body
    int idleTimeout = 5;     // seconds a kept-alive connection may wait for its next request
    int drainTime = 10;      // seconds a stop waits for the open requests before it closes them
    LogFormat logFormat = LogFormat::Text;
    bool help = false;
    bool version = false;
};

struct ServerOptionsResult {
    ServerOptions options;
    std::string error;  // empty when the arguments were understood
};

// An environment variable's value, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The command line over the environment (MERGEFRONT_API_<OPTION>): an option given both ways takes the
// command line's value. Options are `--name VALUE` or `--name=VALUE`.
ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args,
                                       const EnvironmentLookup& environment = {});
std::optional<std::string> ProcessEnvironment(const std::string& name);
std::string ServerUsageText();

}  // namespace MergefrontApi
