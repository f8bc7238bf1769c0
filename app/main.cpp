#include <openssl/crypto.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_loop.h"
#include "game/flow/startup_problem_text.h"
#include "game/play/game_session.h"

int main(int argc, char** argv) {
    // OpenSSL (under SQLCipher) would free all of its tables at exit, a twentieth of a warm start spent on
    // memory that the end of the process gives back anyway. The save is closed before that either way.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "mergefront: %s (try --help)\n", parsed.error.c_str());
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("mergefront %s\n", MF_VERSION);
        return 0;
    }
    const int status = RunGame(options, std::filesystem::path(argv[0]));
    // A start that stopped before the home screen says why, and ends the run with the code of its kind.
    if (const GameSession::FailedStart& failed = GameSession::LastFailedStart();
        failed.failure != StartupFailure::None) {
        std::fprintf(stderr, "mergefront: %s%s\n",
                     StartupProblemText(failed.failure, failed.reason, false).c_str(),
                     FallbackText(failed.fallback, false).c_str());
        return ExitCodeOf(failed.failure);
    }
    return status;
}
