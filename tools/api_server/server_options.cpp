/*
 * Turns the command line into server settings and holds the usage text. The arguments are read
 * once from left to right over the default options, so a repeated option keeps its last value. The
 * first argument that cannot be used ends the reading with an error text, which the caller must
 * look at before the options.
 */
#include "tools/api_server/server_options.h"

#include "engine/core/whole_number.h"

namespace MergefrontApi {

using engine::ParseWholeNumber;

std::string ServerUsageText() {
    return "Usage: mergefront-api [options]\n"
           "\n"
           "The game's API server (docs/server.md). It prints the address it listens on, then one line per\n"
           "request, and stops cleanly on SIGTERM or SIGINT.\n"
           "\n"
           "Options:\n"
           "  --host HOST             listen on this address (default 127.0.0.1: this machine only)\n"
           "  --port PORT             listen on this port, 0 for any free one (default 8080)\n"
           "  --time-offset SECONDS   answer the time moved by this many seconds (default 0)\n"
           "  --help                  show this text and exit\n"
           "\n"
           "Exit codes: 0 stopped by a signal; 1 the address cannot be had; 2 an option it cannot use.\n";
}

ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args) {
    ServerOptionsResult result;
    ServerOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Reading goes on after --help, so a bad option behind it still gives an error.
            o.help = true;
            continue;
        }
        if (a != "--host" && a != "--port" && a != "--time-offset") {
            result.error = "unknown option '" + a + "'";
            return result;
        }
        // All options left at this point take a value, so the last argument cannot be one of them.
        if (i + 1 >= args.size()) {
            result.error = a + " needs a value";
            return result;
        }
        // Stepping `i` here keeps the loop from reading the value as an option.
        const std::string& v = args[++i];
        if (a == "--host") {
            if (v.empty()) {
                result.error = "--host needs an address";
                return result;
            }
            o.host = v;
        } else if (a == "--port") {
            // The number is parsed into the option itself and its range checked afterwards: 70000
            // fails here, 0 and 65535 pass.
            if (!ParseWholeNumber(v, o.port) || o.port < 0 || o.port > 65535) {
                result.error = "--port needs a port number from 0 to 65535, not '" + v + "'";
                return result;
            }
        } else if (!ParseWholeNumber(v, o.timeOffset) || o.timeOffset < -4000000000LL ||
                   o.timeOffset > 4000000000LL) {
            result.error =
                "--time-offset needs a whole number of seconds (at most 4000000000 either way), not '" + v +
                "'";
            return result;
        }
    }
    return result;
}

}  // namespace MergefrontApi
