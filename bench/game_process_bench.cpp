// The game as a process, headless: a cold start (a new data folder, up to the home screen: --frames 0), a
// warm start (the same on a folder that was started before) and the whole campaign autoplayed on one core
// (taskset). Each reports the largest resident memory of the game processes so far (`max_rss_mb`). Beside
// the starts, their lower bound: a program that opens the same save with the same key and reads every row
// (bench/minimal_database_read.cpp); beside the campaign, the sync calls it makes per stored player action.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs `command` through the shell; the wall seconds it took. `status` is its exit code; without it, a
// failure stops the benchmark.
double Run(const std::string& command, int* status = nullptr) {
    const std::string cmd = command + " >/dev/null 2>&1";
    const auto start = Clock::now();
    const int raw = std::system(cmd.c_str());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const int code = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (status) *status = code;
    else if (code != 0) throw std::runtime_error("failed: " + cmd);
    return seconds;
}

// Runs the game headless with `args` on `data`. The cache folder (where a clean content check is
// remembered) is the data folder's own, so that a new data folder is a first start in every way.
double RunGame(const std::filesystem::path& data, const std::string& args, bool oneCore = false, int* status = nullptr) {
    return Run("XDG_CACHE_HOME='" + (data / "cache").string() + "' " + std::string(oneCore ? "taskset -c 0 " : "") +
                   "'" MF_GAME_BINARY "' --headless --data-dir '" + data.string() + "' " + args,
               status);
}

double MaxChildRssMb() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// To the home screen and no frame after it.
constexpr const char* kToHome = "--frames 0";

// Times every iteration of `run` and reports their median as `median_ms` (the machine is shared: a mean
// takes in every stall).
template <class Run>
void TimeEach(benchmark::State& state, Run&& run) {
    std::vector<double> ms;
    for (auto _ : state) {
        const double seconds = run();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
}

void BM_GameColdStart(benchmark::State& state) {
    TimeEach(state, [] {
        mf::bench::Folder data;
        return RunGame(data.path(), kToHome);
    });
    state.counters["max_rss_mb"] = MaxChildRssMb();
}
BENCHMARK(BM_GameColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

void BM_GameWarmStart(benchmark::State& state) {
    mf::bench::Folder data;
    RunGame(data.path(), kToHome);
    TimeEach(state, [&] { return RunGame(data.path(), kToHome); });
    state.counters["max_rss_mb"] = MaxChildRssMb();
}
BENCHMARK(BM_GameWarmStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

// The lower bound of both starts, on a folder the game has made.
void BM_MinimalDatabaseRead(benchmark::State& state) {
    mf::bench::Folder data;
    RunGame(data.path(), kToHome);
    TimeEach(state, [&] { return Run("'" MF_MINIMAL_DATABASE_READ "' '" + data.path().string() + "'"); });
}
BENCHMARK(BM_MinimalDatabaseRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

// `won_all` is 1 when the autoplay won every level (its exit code 0), 0 when it met a wall.
void BM_CampaignAutoplay(benchmark::State& state) {
    int status = 0;
    for (auto _ : state) {
        mf::bench::Folder data;
        state.SetIterationTime(RunGame(data.path(), "--autoplay --levels 1-55", true, &status));
        if (status > 1) state.SkipWithError("the autoplay could not drive the game");
    }
    state.counters["won_all"] = status == 0 ? 1 : 0;
    state.counters["max_rss_mb"] = MaxChildRssMb();
}
BENCHMARK(BM_CampaignAutoplay)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The sync calls (fsync and fdatasync, counted by strace) of the whole campaign autoplay, beside the
// player actions it stored (the game's "saved:" lines with --verbose): `syncs_per_action`.
void BM_SyncsPerAction(benchmark::State& state) {
    long long actions = 0, syncs = 0;
    for (auto _ : state) {
        mf::bench::Folder data, logs;
        const auto stats = logs.path() / "syncs.txt", log = logs.path() / "game.log";
        const std::string cmd = "strace -f --seccomp-bpf -c -o '" + stats.string() +
                                "' -e trace=fsync,fdatasync '" MF_GAME_BINARY "' --headless --verbose --data-dir '" +
                                data.path().string() + "' --autoplay --levels 1-55 >/dev/null 2>'" + log.string() + "'";
        if (std::system(cmd.c_str()) == -1) state.SkipWithError("strace could not run");
        std::ifstream lines(log);
        for (std::string line; std::getline(lines, line);) actions += line.find("saved: ") != std::string::npos;
        std::ifstream table(stats);
        for (std::string line; std::getline(table, line);) {
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string word; words >> word;) w.push_back(word);
            if (w.size() >= 5 && (w.back() == "fsync" || w.back() == "fdatasync")) syncs += std::stoll(w[3]);
        }
    }
    state.counters["actions"] = static_cast<double>(actions);
    state.counters["syncs"] = static_cast<double>(syncs);
    state.counters["syncs_per_action"] = actions ? static_cast<double>(syncs) / static_cast<double>(actions) : 0;
}
BENCHMARK(BM_SyncsPerAction)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
