#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace mf::test {

// A program running beside the test, its standard output and error in files; killed at the end if it is
// still running.
class BackgroundProcess {
public:
    BackgroundProcess(const std::string& program, const std::vector<std::string>& args);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    std::string out() const;
    std::string err() const;
    // The rest of the first output line that starts with `prefix`, once the program has written it; nothing
    // when it ended first or had not written it within a minute.
    std::optional<std::string> WaitForLine(const std::string& prefix) const;
    void Signal(int signal) const;
    // The process's id while it runs (for reading its /proc files); -1 once waited for.
    pid_t pid() const { return pid_; }
    // The exit status (128 + signal for a death by signal); -1 when it has not ended within a minute.
    int Wait();

private:
    TempDir dir_{"mf-process"};
    pid_t pid_ = -1;
};

// mergefront-api started on a free port of 127.0.0.1 with `args`; -1 as the port when it did not start.
struct ApiServerProcess {
    explicit ApiServerProcess(const std::string& binary, std::vector<std::string> args = {});
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    BackgroundProcess process;
    int port = -1;
};

}  // namespace mf::test
