#pragma once

// SIGINT and SIGTERM end every mode cleanly: the frame under way finishes, the loop stops
// (engine::Application::quitRequested), and the process exits. Every action is stored as it happens, so
// nothing is lost.
namespace StopSignals {

void Install();
// The signal that asked to stop, 0 when none did.
int Received();
// "SIGTERM", "SIGINT".
const char* Name(int signal);
// What a run without a window exits with after a stop: 128 + the signal, as a shell reports it.
int ExitCode();

}  // namespace StopSignals
