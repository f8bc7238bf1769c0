/*
 * Checks an address, records it and hands it to an external opener program. Open runs these steps
 * in order, so a refused address is neither recorded nor launched, while an accepted one is
 * recorded even if launching is off or fails. Launched processes are remembered until they are
 * reaped, either by a later Open without waiting or by WaitForLaunched, which blocks. The record
 * belongs to the run; the process list belongs to the whole process.
 */
#include "game/desktop/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "game/core/run_local.h"

extern char** environ;

namespace Desktop {
namespace {
constexpr std::size_t kMaxLength = 2048;

std::vector<std::string>& Record() {
    static Core::RunLocal<std::vector<std::string>> opened;
    return *opened;
}

// Children are real processes: they are reaped whatever the game forgets at a restart.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

// Collects ended children without blocking, so they do not pile up as zombies while the game runs.
void ReapFinished() {
    auto& children = Children();
    for (std::size_t i = 0; i < children.size();) {
        int status = 0;
        const pid_t done = waitpid(children[i], &status, WNOHANG);
        // Zero means the child is still running, so it stays listed. An ended child, or one
        // waitpid reports an error for, is erased; the index then stays put because the next entry
        // has moved into its place.
        if (done == 0) {
            ++i;
            continue;
        }
        if (done == children[i] && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            engine::Log::Debug("the address opener ended with status " + std::to_string(status));
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Launch(const std::string& url) {
    std::string opener = engine::Settings::Get("host.url_opener", "xdg-open");
    std::string argument = url;
    // The argument array needs writable char pointers, hence the local string copies. No shell is
    // involved, so characters such as & or ; in the address reach the opener as part of one
    // argument.
    char* argv[] = {opener.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Must follow the opening of descriptor 1: standard error becomes a copy of it and goes to
    // /dev/null as well.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, opener.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so the message uses rc and not errno. On
    // failure there is no child to remember.
    if (rc != 0) {
        engine::Log::Warning("cannot start the address opener '" + opener + "': " + std::strerror(rc));
        return;
    }
    Children().push_back(pid);
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return false;  // no spaces, controls or bytes outside ASCII
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (!rest.starts_with("//")) return false;
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        return !authority.empty();
    }
    if (scheme == "mailto") return !rest.empty();
    return false;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        engine::Log::Warning("refused to open an address that is not http, https or mailto");
        return false;
    }
    Record().push_back(url);
    ReapFinished();
    if (engine::Settings::Get("host.open_urls", "1") == "0") {
        engine::Log::Debug("opening addresses is off (host.open_urls=0); the address was only recorded");
        return true;
    }
    Launch(url);
    // True means accepted, not opened: a failed launch only logs a warning.
    return true;
}

const std::vector<std::string>& UrlOpener::Opened() {
    return Record();
}

void UrlOpener::WaitForLaunched() {
    for (pid_t pid : Children()) {
        int status = 0;
        // Waits again when a signal interrupts the call; another error ends the wait for that
        // child.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    Children().clear();
}

}  // namespace Desktop
