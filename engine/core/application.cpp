/*
 * Holds the application's process-wide settings and requests behind static methods. The data
 * folder is settled in two steps: SetPersistentDataPath only records a choice, and the first
 * persistentDataPath call after it creates the folder. Quit and restart requests are flags that
 * one part of the program raises and another reads.
 */
#include "engine/core/application.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct AppState {
    fs::path dataPath;
    bool dataPathReady = false;
    int targetFrameRate = 0;
    bool focused = true;
    bool minimised = false;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
AppState& State() {
    static AppState state;
    return state;
}

// Lock-free, so that a signal handler may set it.
std::atomic<bool> quitRequestedFlag{false};
bool restartRequested = false;
// Stops the build where the flag would need a lock, which a signal handler must not take.
static_assert(std::atomic<bool>::is_always_lock_free);

// A variable that is set but empty counts as unset, and the working directory is the last resort.
fs::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "mergefront";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "mergefront";
    return fs::current_path() / "mergefront-data";
}
}  // namespace

// The reference is to the shared state, so a later SetPersistentDataPath changes what it shows.
const fs::path& Application::persistentDataPath() {
    AppState& s = State();
    if (!s.dataPathReady) {
        s.dataPath = chosenPersistentDataPath();
        std::error_code ec;
        // A folder the game makes is the player's alone; one that exists keeps the permissions it has.
        if (fs::create_directories(s.dataPath, ec)) fs::permissions(s.dataPath, fs::perms::owner_all, ec);
        // A failure is logged and the path still counts as ready, so creation is not tried again
        // until another path is set.
        if (ec) Log::Error("cannot create the data folder " + s.dataPath.string() + ": " + ec.message());
        s.dataPathReady = true;
    }
    return s.dataPath;
}

// Gives the path without creating the folder, for callers that only need to know where it would
// be.
fs::path Application::chosenPersistentDataPath() {
    const AppState& s = State();
    return s.dataPath.empty() ? DefaultDataPath() : s.dataPath;
}

void Application::SetPersistentDataPath(fs::path path) {
    AppState& s = State();
    // Absolute, so that what the game tells the player about its files names them wherever it is read.
    std::error_code ec;
    // An empty path stays empty, which brings back the default folder.
    s.dataPath = path.empty() ? path : fs::absolute(path, ec);
    if (ec) s.dataPath = std::move(path);
    // Makes the next persistentDataPath call create the newly chosen folder.
    s.dataPathReady = false;
}

const std::string& Application::identifier() {
    static const std::string id = "com.mergefront.game";
    return id;
}

const std::string& Application::productName() {
    static const std::string name = "Mergefront";
    return name;
}

const std::string& Application::version() {
    static const std::string v = MF_VERSION;
    return v;
}

int Application::targetFrameRate() { return State().targetFrameRate; }
bool Application::hasFocus() { return State().focused; }
bool Application::minimised() { return State().minimised; }
void Application::SetFocus(bool focused) { State().focused = focused; }
void Application::SetMinimised(bool minimised) { State().minimised = minimised; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

void Application::RequestQuit() { quitRequestedFlag.store(true); }
bool Application::quitRequested() { return quitRequestedFlag.load(); }
void Application::ForgetQuitRequest() { quitRequestedFlag.store(false); }

void Application::RequestRestart() { restartRequested = true; }
// Reading clears the flag, so one request is answered with true once.
bool Application::TakeRestartRequest() { return std::exchange(restartRequested, false); }

std::string Application::systemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The variables are tried in their usual order of precedence, and those that name no
        // language are passed over.
        if (!v || !*v || std::string_view(v) == "C" || std::string_view(v) == "POSIX") continue;
        std::string code;
        for (const char* p = v; *p && std::isalpha(static_cast<unsigned char>(*p)) && code.size() < 2; ++p)
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        // "de_DE.UTF-8" gives "de". "C.UTF-8" passes the test above but stops at the dot with one
        // letter, so the next variable is tried.
        if (code.size() == 2) return code;
    }
    return "en";
}

}  // namespace engine
