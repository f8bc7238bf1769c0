/*
 * Runs a program in a forked child whose standard output and error go to files under dir_, which
 * the parent reads again whenever it wants to see progress. Control passes through pid_: Wait sets
 * it to -1 once it has reaped the child, after which Signal and the destructor do nothing.
 * ApiServerProcess starts the server on port 0 and learns the real port from its output.
 */
#include "tests/support/background_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

#include "tests/support/file_bytes.h"

namespace mf::test {
namespace {
std::vector<std::string> WithPort(std::vector<std::string> args) {
    args.insert(args.begin(), {"--port", "0"});
    return args;
}
}  // namespace

BackgroundProcess::BackgroundProcess(const std::string& program, const std::vector<std::string>& args) {
    const std::string out = (dir_.path() / "out.txt").string(), err = (dir_.path() / "err.txt").string();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        // These pointers borrow the characters of `program` and `args`, which stay alive until
        // execv replaces the process image. By convention the first entry is the program itself,
        // and execv needs the closing null to find the end.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
}

BackgroundProcess::~BackgroundProcess() {
    // Reaping after the kill leaves no zombie, and it happens before dir_ is removed, so the child
    // is no longer writing there.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::string BackgroundProcess::out() const {
    return FileBytes(dir_.path() / "out.txt");
}

std::string BackgroundProcess::err() const {
    return FileBytes(dir_.path() / "err.txt");
}

std::optional<std::string> BackgroundProcess::WaitForLine(const std::string& prefix) const {
    // 6000 rounds of 10 ms make the one-minute limit; each round reads the file from its start.
    for (int i = 0; i < 6000; ++i) {
        std::istringstream lines(out());
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(prefix)) return line.substr(prefix.size());
        if (pid_ <= 0 || ::waitpid(pid_, nullptr, WNOHANG) != 0) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

void BackgroundProcess::Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
}

int BackgroundProcess::Wait() {
    for (int i = 0; i < 6000; ++i) {
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
            pid_ = -1;
            // A child killed by SIGKILL (9) gives 128 + 9 = 137.
            return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

ApiServerProcess::ApiServerProcess(const std::string& binary, std::vector<std::string> args)
    : process(binary, WithPort(std::move(args))) {
    // An output line ending in ":40123" leaves "40123", so port becomes 40123; without the line it
    // keeps -1.
    if (auto rest = process.WaitForLine("mergefront-api: listening on http://127.0.0.1:"))
        port = std::stoi(*rest);
}

}  // namespace mf::test
