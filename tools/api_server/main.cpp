/*
 * Runs the API server as a process: reads the options, binds the address, prints it and serves on
 * the main thread until told to stop. A second thread waits for SIGTERM or SIGINT and calls
 * Stop(), which ends Listen() here. The two threads share `received` and `over`, which tell a real
 * signal from the wake-up that the main thread sends.
 */
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/api_server/api_server.h"
#include "tools/api_server/server_options.h"

int main(int argc, char** argv) {
    using namespace MergefrontApi;
    const ServerOptionsResult parsed = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "mergefront-api: %s\n\n%s", parsed.error.c_str(), ServerUsageText().c_str());
        return 2;
    }
    const ServerOptions& options = parsed.options;
    if (options.help) {
        std::fputs(ServerUsageText().c_str(), stdout);
        return 0;
    }

    // The stop signals go to one waiting thread, before any other thread exists, so that the server is
    // stopped from an ordinary thread rather than from inside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit this mask, so the signals stay pending for sigwait() instead of ending
    // the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::mutex outputLock;
    auto print = [&](const std::string& line) {
        std::lock_guard lock(outputLock);
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    };
    ApiServer server(options.timeOffset, print);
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
        // `over` is set before the wake-up is sent, so that SIGTERM is not recorded as a received
        // one.
        if (over) return;
        // Stored before Stop(), so the main thread finds it set when Stop() makes Listen() return.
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
