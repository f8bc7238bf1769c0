#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tools/api_server/api_server.h"
#include "tools/api_server/line_writer.h"
#include "tools/api_server/request_log.h"
#include "tools/api_server/server_options.h"

namespace {

// Descriptors beside the connections: the listening socket, the loops' own, the standard streams.
constexpr rlim_t kSpareDescriptors = 64;

// Every connection is a descriptor: the soft limit goes up to the hard one, and the connection limit
// comes down to what the descriptors allow; the first line of output says so when it did.
int RaiseDescriptorLimit(int maxConnections, std::string& note) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return maxConnections;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > static_cast<rlim_t>(maxConnections) + kSpareDescriptors)
        return maxConnections;
    const int allowed = static_cast<int>(limit.rlim_cur > kSpareDescriptors ? limit.rlim_cur - kSpareDescriptors : 1);
    note = "mergefront-api: at most " + std::to_string(allowed) + " connections (the open file limit is " +
           std::to_string(limit.rlim_cur) + ")";
    return allowed;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace MergefrontApi;
    const ServerOptionsResult parsed =
        ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), ProcessEnvironment);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "mergefront-api: %s (try --help)\n", parsed.error.c_str());
        return 2;
    }
    ServerOptions options = parsed.options;
    if (options.help) {
        std::fputs(ServerUsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs("mergefront-api " MF_VERSION "\n", stdout);
        return 0;
    }

    // The stop signals go to one waiting thread, before any other thread exists, so that the server is
    // stopped from an ordinary thread rather than from inside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that goes away mid-answer is an error on that connection, not the end of the server.
    signal(SIGPIPE, SIG_IGN);

    std::string limitNote;
    options.maxConnections = RaiseDescriptorLimit(options.maxConnections, limitNote);
    LineWriter out(STDOUT_FILENO);
    auto print = [&](const std::string& message) { out.Write(ServerLogLine(message, options.logFormat)); };
    if (!limitNote.empty()) print(limitNote);

    ApiServer server(options, [&out](const std::string& line) { out.Write(line); });
    const int port = server.Bind(options.host, options.port);
    if (port < 0) {
        std::fprintf(stderr, "mergefront-api: cannot listen on %s port %d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    const bool ipv6 = options.host.find(':') != std::string::npos;
    print("mergefront-api: listening on http://" + (ipv6 ? "[" + options.host + "]" : options.host) + ":" +
          std::to_string(port));

    std::atomic<int> received{0};
    std::atomic<bool> over{false};
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (over) return;
        received = signal;
        server.Stop();
    });
    const bool served = server.Listen();
    over = true;
    // Listening ended without a signal: wake the waiter with one of its own.
    if (!received) pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    if (!served && !received) {
        std::fprintf(stderr, "mergefront-api: the server stopped serving\n");
        return 1;
    }
    print("mergefront-api: stopped by " + std::string(received == SIGINT ? "SIGINT" : "SIGTERM"));
    return 0;
}
