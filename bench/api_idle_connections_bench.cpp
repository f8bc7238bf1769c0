// mergefront-api as a process: one request (a new connection, GET /config/tssca, the whole answer) while
// 0 or 10,000 other connections are open and idle. Each idle connection is a descriptor on both sides, so
// the benchmark raises its own open file limit and the server raises its own; the server runs with an
// idle time-out longer than the benchmark, so that none of them is closed meanwhile. Reports the median,
// p99 and largest time of one request (`p50_ms`, `p99_ms`, `max_ms`) and the server's resident memory
// with them all open (`server_rss_mib`).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The server on a free port of 127.0.0.1, its log in a file; stopped with SIGTERM at the end.
class ServerProcess {
public:
    ServerProcess() {
        const std::string log = (folder_.path() / "api.log").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
            ::execl(MF_API_SERVER_BINARY, MF_API_SERVER_BINARY, "--port=0", "--threads=2", "--idle-timeout=3600",
                    "--max-connections=15000", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const std::string prefix = "mergefront-api: listening on http://127.0.0.1:";
        for (int i = 0; i < 500 && port_ < 0; ++i) {
            std::ifstream in(log);
            for (std::string line; std::getline(in, line);)
                if (line.starts_with(prefix)) port_ = std::stoi(line.substr(prefix.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (port_ < 0) throw std::runtime_error("mergefront-api did not start");
    }
    ~ServerProcess() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    int port() const { return port_; }
    // The server's resident memory in MiB (VmRSS).
    double ResidentMiB() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
        return 0;
    }

private:
    mf::bench::Folder folder_;
    pid_t pid_ = -1;
    int port_ = -1;
};

int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect (open file limit?)");
    const int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    // Closing with a reset leaves no TIME_WAIT behind: thousands of iterations would use up the ports.
    const linger reset{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    return fd;
}

// Sends `request` on a new connection and reads until the answer's body has come; the answer.
std::string Ask(int port, const std::string& request) {
    const int fd = Connect(port);
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        throw std::runtime_error("send failed");
    std::string answer;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        answer.append(chunk, static_cast<std::size_t>(n));
        const std::size_t headEnd = answer.find("\r\n\r\n");
        const std::size_t length = answer.find("Content-Length: ");
        if (headEnd != std::string::npos && length != std::string::npos &&
            answer.size() >= headEnd + 4 + std::stoul(answer.substr(length + 16)))
            break;
    }
    ::close(fd);
    if (!answer.starts_with("HTTP/1.1 200")) throw std::runtime_error("unexpected answer: " + answer);
    return answer;
}

// The server's own count of its open connections, from /metrics.
int OpenConnections(int port) {
    const std::string metrics = Ask(port, "GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const std::string name = "\nmergefront_api_open_connections ";
    const std::size_t at = metrics.find(name);
    return at == std::string::npos ? -1 : std::stoi(metrics.substr(at + name.size()));
}

void RaiseOpenFileLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1))];
}

void BM_OneRequestBesideIdleConnections(benchmark::State& state) {
    RaiseOpenFileLimit();
    const int idleCount = static_cast<int>(state.range(0));
    ServerProcess server;
    std::vector<int> idle;
    idle.reserve(static_cast<std::size_t>(idleCount));
    for (int i = 0; i < idleCount; ++i)
        idle.push_back(Connect(server.port()));
    // Every idle connection has been accepted and is being watched before the timing starts.
    for (int i = 0; i < 500 && OpenConnections(server.port()) < idleCount + 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int open = OpenConnections(server.port()) - 1;
    if (open < idleCount) state.SkipWithError("not every idle connection is open at the server");

    const std::string request = "GET /config/tssca HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    std::vector<double> millis;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(Ask(server.port(), request));
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["idle_open"] = open;
    state.counters["server_rss_mib"] = server.ResidentMiB();
    state.counters["p50_ms"] = Percentile(millis, 0.5);
    state.counters["p99_ms"] = Percentile(millis, 0.99);
    state.counters["max_ms"] = *std::max_element(millis.begin(), millis.end());
    for (const int fd : idle)
        ::close(fd);
}
BENCHMARK(BM_OneRequestBesideIdleConnections)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
