/*
 * Builds the server's options from the environment and the command line. Both sources go through
 * one table, whose entries name a flag, its variable and the function that checks and stores the
 * value, so a value is held to the same limits wherever it comes from. ParseServerOptions applies
 * the environment first and the arguments second, which is what lets the command line win. The
 * first problem ends parsing with a message in the result's error, and options read before it stay
 * set, so callers must look at the error before using them.
 */
#include "tools/api_server/server_options.h"

#include <cstdlib>

#include "engine/core/whole_number.h"

namespace MergefrontApi {
namespace {

using engine::ParseWholeNumber;

// One option that takes a value: its flag, its environment variable, and how its text is read. `read`
// returns the problem with a value, empty when it was taken.
struct ValueOption {
    const char* flag;
    const char* variable;
    // A plain function pointer, so the table's lambdas cannot capture anything; all they change is
    // the options passed in.
    std::string (*read)(const std::string& value, ServerOptions& options);
};

// Both limits are inclusive. `out` is written only after every check has passed, so a refused
// value leaves the earlier setting in place. On failure it returns `what`, the description of an
// acceptable value, which Refusal puts into its sentence.
template <class T>
std::string ReadNumber(const std::string& value, T& out, T least, T most, const std::string& what) {
    T number{};
    if (!ParseWholeNumber(value, number) || number < least || number > most) return what;
    out = number;
    return {};
}

// Adding an option takes an entry here, a field in ServerOptions and a paragraph in
// ServerUsageText; the parsing loops need no change. Environment variables are read in this order,
// so with two bad ones the earlier entry is reported.
const ValueOption kValueOptions[] = {
    {"--host", "MERGEFRONT_API_HOST",
     [](const std::string& v, ServerOptions& o) -> std::string {
         // Catches both "--host=" and a variable that is set but empty. Whether the address can be
         // used shows only when the server binds to it.
         if (v.empty()) return "an address";
         o.host = v;
         return {};
     }},
    {"--port", "MERGEFRONT_API_PORT",
     [](const std::string& v, ServerOptions& o) {
         return ReadNumber(v, o.port, 0, 65535, "a port number from 0 to 65535");
     }},
    {"--time-offset", "MERGEFRONT_API_TIME_OFFSET",
     [](const std::string& v, ServerOptions& o) {
         // The type is spelled out because the long long limits need not be the same type as
         // std::int64_t, and deduction would then fail on the mismatch.
         return ReadNumber<std::int64_t>(v, o.timeOffset, -4000000000LL, 4000000000LL,
                                         "a whole number of seconds (at most 4000000000 either way)");
     }},
    {"--threads", "MERGEFRONT_API_THREADS",
     [](const std::string& v, ServerOptions& o) {
         return ReadNumber(v, o.threads, 0, 1024, "a number of threads from 0 (one per core) to 1024");
     }},
    {"--max-connections", "MERGEFRONT_API_MAX_CONNECTIONS",
     [](const std::string& v, ServerOptions& o) {
         return ReadNumber(v, o.maxConnections, 1, 1000000, "a number of connections from 1 to 1000000");
     }},
    {"--request-timeout", "MERGEFRONT_API_REQUEST_TIMEOUT",
     [](const std::string& v, ServerOptions& o) {
         return ReadNumber(v, o.requestTimeout, 1, 3600, "a number of seconds from 1 to 3600");
     }},
    {"--idle-timeout", "MERGEFRONT_API_IDLE_TIMEOUT",
     [](const std::string& v, ServerOptions& o) {
         return ReadNumber(v, o.idleTimeout, 1, 3600, "a number of seconds from 1 to 3600");
     }},
    {"--drain-time", "MERGEFRONT_API_DRAIN_TIME",
     [](const std::string& v, ServerOptions& o) {
         // Zero is allowed here, unlike for the two timeouts above, which start at 1.
         return ReadNumber(v, o.drainTime, 0, 3600, "a number of seconds from 0 to 3600");
     }},
    {"--log-format", "MERGEFRONT_API_LOG_FORMAT",
     [](const std::string& v, ServerOptions& o) -> std::string {
         if (v == "text") {
             o.logFormat = LogFormat::Text;
         } else if (v == "json") {
             o.logFormat = LogFormat::Json;
         } else {
             return "text or json";
         }
         return {};
     }},
};

const ValueOption* FindOption(const std::string& flag) {
    for (const ValueOption& option : kValueOptions)
        if (flag == option.flag) return &option;
    return nullptr;
}

// Joins the parts into one sentence: "--port needs a port number from 0 to 65535, not '70000'".
// The source is the flag or the variable name, so the user sees where the bad value was set.
std::string Refusal(const std::string& source, const std::string& problem, const std::string& value) {
    return source + " needs " + problem + ", not '" + value + "'";
}

}  // namespace

// The defaults in this text are written out by hand and repeat the initializers of ServerOptions,
// and the flags and variables repeat kValueOptions; change them together.
std::string ServerUsageText() {
    return "Usage: mergefront-api [options]\n"
           "\n"
           "The game's API server (docs/server.md, man mergefront-api). It prints the address it listens on,\n"
           "then one line per request; SIGTERM or SIGINT drains it and it exits.\n"
           "\n"
           "Options (--name VALUE or --name=VALUE; each also from the environment variable named, which\n"
           "the option overrides):\n"
           "  --host HOST              listen on this address (default 127.0.0.1: this machine only)\n"
           "                           MERGEFRONT_API_HOST\n"
           "  --port PORT              listen on this port, 0 for any free one (default 8080)\n"
           "                           MERGEFRONT_API_PORT\n"
           "  --time-offset SECONDS    answer the time moved by this many seconds (default 0)\n"
           "                           MERGEFRONT_API_TIME_OFFSET\n"
           "  --threads N              threads that serve, 0 for one per core (default 0)\n"
           "                           MERGEFRONT_API_THREADS\n"
           "  --max-connections N      connections open at once; more wait to be accepted (default 16384)\n"
           "                           MERGEFRONT_API_MAX_CONNECTIONS\n"
           "  --request-timeout SECS   time for a request's whole head and body from its first byte\n"
           "                           (default 5)  MERGEFRONT_API_REQUEST_TIMEOUT\n"
           "  --idle-timeout SECS      time a kept-alive connection may wait for its next request\n"
           "                           (default 5)  MERGEFRONT_API_IDLE_TIMEOUT\n"
           "  --drain-time SECS        on SIGTERM, time the open requests get before they are cut\n"
           "                           (default 10)  MERGEFRONT_API_DRAIN_TIME\n"
           "  --log-format FORMAT      text (default) or json, one line per request\n"
           "                           MERGEFRONT_API_LOG_FORMAT\n"
           "  -V, --version            show the version and exit\n"
           "  -h, --help               show this text and exit\n"
           "\n"
           "Exit codes: 0 stopped by a signal; 1 the address cannot be had; 2 an option it cannot use.\n";
}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Unset and empty are kept apart: an unset variable leaves the default alone, while an empty
    // one is passed on as a value to be checked.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args,
                                       const EnvironmentLookup& environment) {
    ServerOptionsResult result;
    ServerOptions& o = result.options;
    // An empty function, the default argument, means that no environment is consulted.
    if (environment) {
        for (const ValueOption& option : kValueOptions) {
            const std::optional<std::string> value = environment(option.variable);
            if (!value) continue;
            // A bad variable is an error even if the command line sets the same option, because
            // the arguments have not been looked at yet.
            if (const std::string problem = option.read(*value, o); !problem.empty()) {
                result.error = Refusal(option.variable, problem, *value);
                return result;
            }
        }
    }
    // Arguments are taken from left to right and each overwrites what came before, so the last of
    // a repeated option holds.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so a mistake in a later argument is still reported
            // as an error.
            o.help = true;
            continue;
        }
        if (a == "--version" || a == "-V") {
            o.version = true;
            continue;
        }
        const std::size_t equals = a.find('=');
        // Only long options are split at '='. With no '=' in the argument, `equals` is npos and
        // substr returns the whole of it. "--help=x" becomes the flag "--help", which the table
        // lacks, so it is refused as unknown.
        const std::string flag = a.starts_with("--") ? a.substr(0, equals) : a;
        const ValueOption* option = FindOption(flag);
        if (option == nullptr) {
            result.error = "unknown option '" + flag + "'";
            return result;
        }
        std::string value;
        if (equals != std::string::npos && a.starts_with("--")) {
            // The split is at the first '=', so "--host=a=b" gives the value "a=b", and "--host="
            // gives an empty one.
            value = a.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like and steps past it: in "--host
            // --port", the text "--port" becomes the host. This also lets a negative number follow
            // "--time-offset".
            value = args[++i];
        } else {
            result.error = flag + " needs a value";
            return result;
        }
        if (const std::string problem = option->read(value, o); !problem.empty()) {
            result.error = Refusal(flag, problem, value);
            return result;
        }
    }
    return result;
}

}  // namespace MergefrontApi
