/*
 * Turns SIGINT and SIGTERM into a request to quit. The handler stores the signal's number before
 * it calls RequestQuit, and Received and ExitCode read that number back later.
 */
#include "app/stop_signals.h"

#include <csignal>

#include "engine/core/application.h"

namespace StopSignals {
namespace {
volatile std::sig_atomic_t received = 0;

extern "C" void OnStopSignal(int signal) {
    received = signal;
    engine::Application::RequestQuit();
}
}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a write under way completes instead of failing with EINTR
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Received() {
    return received;
}

const char* Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "a signal";
    }
}

int ExitCode() {
    // SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143.
    return 128 + Received();
}

}  // namespace StopSignals
