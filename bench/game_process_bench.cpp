// The game as a process, headless: a cold start (a new data folder, up to the home screen and one state
// dump), a warm start (the same on a folder that was started before) and the whole campaign autoplayed
// on one core (taskset). Each reports the largest resident memory of the game processes so far
// (`max_rss_mb`). Beside them, the sync calls the campaign makes per stored player action.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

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

// Runs the game with `args` on `data`; the wall seconds it took. `status` is its exit code; without it, a
// failure stops the benchmark.
double RunGame(const std::filesystem::path& data, const std::string& args, bool oneCore = false, int* status = nullptr) {
    const std::string cmd = std::string(oneCore ? "taskset -c 0 " : "") + "'" MF_GAME_BINARY "' --headless --data-dir '" +
                            data.string() + "' " + args + " >/dev/null 2>&1";
    const auto start = Clock::now();
    const int raw = std::system(cmd.c_str());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const int code = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (status) *status = code;
    else if (code != 0) throw std::runtime_error("the game failed: " + cmd);
    return seconds;
}

double MaxChildRssMb() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::filesystem::path DumpScript(const mf::bench::Folder& folder) {
    const auto file = folder.path() / "dump.jsonl";
    std::ofstream(file) << "{\"dump\": true}\n";
    return file;
}

void BM_GameColdStart(benchmark::State& state) {
    mf::bench::Folder scripts;
    const std::string args = "--script '" + DumpScript(scripts).string() + "'";
    for (auto _ : state) {
        mf::bench::Folder data;
        state.SetIterationTime(RunGame(data.path(), args));
    }
    state.counters["max_rss_mb"] = MaxChildRssMb();
}
BENCHMARK(BM_GameColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GameWarmStart(benchmark::State& state) {
    mf::bench::Folder scripts, data;
    const std::string args = "--script '" + DumpScript(scripts).string() + "'";
    RunGame(data.path(), args);
    for (auto _ : state) state.SetIterationTime(RunGame(data.path(), args));
    state.counters["max_rss_mb"] = MaxChildRssMb();
}
BENCHMARK(BM_GameWarmStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
