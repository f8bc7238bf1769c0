// A short game killed at every write and sync of its save, in turn, then started again: the save must
// always hold the state before the interrupted action or the state after it, never anything between.
//
// The kills come from strace's syscall tampering (SIGKILL at the N-th pwrite64, fsync or fdatasync of the
// game's main thread), on the real binary and the real files.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/process_state.h"
#include "game/config/db/data_service.h"
#include "game/config/db/progress_values.h"
#include "game/config/db/sqlite_connection.h"
#include "game/config/records/soldier.h"
#include "game/config/records/soldier_data.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/prefs/progress_keys.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Two recruits, an exchange, a merge, a move and a won level, with the state dumped after each.
constexpr const char* kPlay =
    "{\"click\": \"RecruitEntry\"}\n{\"wait\": 1.5}\n{\"dump\": true}\n"
    "{\"click\": \"RecruitEntry\"}\n{\"wait\": 1.5}\n{\"dump\": true}\n"
    "{\"drag\": [2, 3]}\n{\"wait\": 1}\n{\"dump\": true}\n"
    "{\"drag\": [1, 0]}\n{\"wait\": 1}\n{\"dump\": true}\n"
    "{\"drag\": [3, 7]}\n{\"wait\": 1}\n{\"dump\": true}\n"
    "{\"click\": \"PlayButton\"}\n{\"wait\": 70}\n{\"dump\": true}\n";
const char* const kSyncPoints[] = {"pwrite64", "fsync", "fdatasync"};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs a shell command; its exit status, or 128 + the signal that ended it.
int Shell(const std::string& command) {
    const int raw = std::system(("export ASAN_OPTIONS=detect_leaks=0; " + command).c_str());
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    return WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
}

std::string Game(const fs::path& data, const fs::path& script) {
    return "'" MF_GAME_BINARY "' --headless --seed 1 --data-dir '" + data.string() +
           "' --script '" + script.string() + "'";
}

// The dumps a run printed, as what a player keeps: level, chapter, coins, recruits and the board.
std::vector<nlohmann::json> Dumps(const fs::path& out) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(ReadAll(out));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        nlohmann::json kept;
        for (const char* key : {"level", "chapter", "coins", "recruits", "board"}) kept[key] = j[key];
        dumps.push_back(kept);
    }
    return dumps;
}

// The reference run's order of events: for each sync point, the number of dumps printed before each of
// its calls on the main thread.
std::map<std::string, std::vector<int>> SegmentsOf(const fs::path& trace) {
    std::map<std::string, std::vector<int>> segments;
    std::istringstream lines(ReadAll(trace));
    std::string mainThread;
    int dumps = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string pid, call;
        words >> pid >> call;
        if (mainThread.empty()) mainThread = pid;
        if (pid != mainThread) continue;
        if (call.rfind("write(1,", 0) == 0) ++dumps;
        for (const char* point : kSyncPoints)
            if (call.rfind(std::string(point) + "(", 0) == 0) segments[point].push_back(dumps);
    }
    return segments;
}

// What the stored save holds, read as the game would, and the ways it could be torn.
struct Findings {
    std::vector<std::string> tears;
};

Findings Inspect(const fs::path& data) {
    Findings f;
    engine::ProcessState::ResetAll();
    engine::Application::SetPersistentDataPath(data);
    Db::SQLiteConnection db(data / "Config", Db::DataService::RawKey());
    if (db.IntegrityCheck() != "ok") f.tears.push_back("the file is damaged: " + db.IntegrityCheck());
    std::map<int, int> tierOf;  // kind → ascension tier
    for (const Soldier& kind : db.Table<Soldier>()) tierOf[kind.Id] = kind.AscensionLv;
    std::map<int, SoldierData> stacks;
    for (const SoldierData& s : db.Table<SoldierData>()) stacks[s.Id] = s;
    std::set<int> cells, placed;
    for (const FightSoldierInfo& p : db.Table<FightSoldierInfo>()) {
        if (!stacks.count(p.Id)) f.tears.push_back("a placement without its stack: " + std::to_string(p.Id));
        if (!cells.insert(p.boardPosition).second)
            f.tears.push_back("two stacks on cell " + std::to_string(p.boardPosition));
        placed.insert(p.Id);
    }
    long long army = 0;
    for (const auto& [id, s] : stacks) {
        if (!placed.count(id)) f.tears.push_back("a stack without a cell: " + std::to_string(id));
        const int tier = tierOf.count(s.SoldierId) ? tierOf[s.SoldierId] : 1;
        army += SoldierData::RecruitsIn(tier, s.Lv);
    }
    int recruits = 0;
    if (db.TableExists("ProgressValue"))
        for (const Db::ProgressValue& v : db.Table<Db::ProgressValue>())
            if (v.Id == ProgressKeys::TotalRecruitNum) recruits = std::stoi(v.Value);
    if (army != recruits)
        f.tears.push_back("an army worth " + std::to_string(army) + " recruits for " + std::to_string(recruits) +
                          " recruits paid");
    engine::ProcessState::ResetAll();
    return f;
}

struct KillPoint {
    std::string call;
    int n = 0;        // the n-th call of the run
    int segment = 0;  // dumps printed before it in the reference run
    fs::path data;
    int status = 0;
    std::vector<nlohmann::json> dumps;  // what it printed before it died
    Findings findings;
    nlohmann::json restarted;
};

TEST(CrashSweepTest, AShortGameKilledAtEveryWriteAndSyncKeepsEveryActionWholeOrNotAtAll) {
    ASSERT_EQ(Shell("command -v strace >/dev/null"), 0) << "strace is missing: scripts/setup installs it";
    mf::test::TempDir dir("mf-crash-sweep");
    const fs::path base = dir.path() / "base", play = dir.path() / "play.jsonl", dump = dir.path() / "dump.jsonl";
    std::ofstream(play) << kPlay;
    std::ofstream(dump) << "{\"dump\": true}\n";
    ASSERT_EQ(Shell(Game(base, dump) + " > '" + (dir.path() / "base.out").string() + "'"), 0);
    const std::vector<nlohmann::json> start = Dumps(dir.path() / "base.out");
    ASSERT_EQ(start.size(), 1u);

    // The reference: the same game untouched, traced.
    const fs::path ref = dir.path() / "ref";
    fs::copy(base, ref);
    ASSERT_EQ(Shell("strace -f -o '" + (dir.path() / "ref.trace").string() +
                    "' -e trace=pwrite64,fsync,fdatasync,write " + Game(ref, play) + " > '" +
                    (dir.path() / "ref.out").string() + "'"),
              0);
    const std::vector<nlohmann::json> reference = Dumps(dir.path() / "ref.out");
    ASSERT_EQ(reference.size(), 6u);
    const auto segments = SegmentsOf(dir.path() / "ref.trace");
    ASSERT_GT(segments.count("pwrite64"), 0u);

    std::vector<KillPoint> points;
    for (const auto& [call, calls] : segments)
        for (std::size_t i = 0; i < calls.size(); ++i) {
            KillPoint k;
            k.call = call;
            k.n = static_cast<int>(i) + 1;
            k.segment = calls[i];
            k.data = dir.path() / (call + "-" + std::to_string(k.n));
            points.push_back(k);
        }
    RecordProperty("kill points", static_cast<int>(points.size()));

    // Four at a time: each run is a process of its own on a folder of its own.
    auto inParallel = [&](const std::function<void(KillPoint&)>& work) {
        for (std::size_t from = 0; from < points.size(); from += 4) {
            std::vector<std::future<void>> running;
            for (std::size_t i = from; i < std::min(points.size(), from + 4); ++i)
                running.push_back(std::async(std::launch::async, [&, i] { work(points[i]); }));
            for (auto& r : running) r.get();
        }
    };
    inParallel([&](KillPoint& k) {
        fs::copy(base, k.data);
        const fs::path out = k.data.string() + ".out";
        k.status = Shell("strace -f -o /dev/null -e trace=" + k.call + " -e inject=" + k.call +
                         ":signal=KILL:when=" + std::to_string(k.n) + " " + Game(k.data, play) + " > '" +
                         out.string() + "' 2>/dev/null");
        k.dumps = Dumps(out);
    });
    for (KillPoint& k : points) k.findings = Inspect(k.data);  // before a start repairs anything
    inParallel([&](KillPoint& k) {
        const fs::path out = k.data.string() + ".restart";
        if (Shell(Game(k.data, dump) + " > '" + out.string() + "' 2>&1") != 0) return;
        const auto dumps = Dumps(out);
        if (!dumps.empty()) k.restarted = dumps.front();
    });

    for (const KillPoint& k : points) {
        SCOPED_TRACE("killed at " + k.call + " #" + std::to_string(k.n) + ", during action " +
                     std::to_string(k.segment + 1));
        EXPECT_EQ(k.status, 128 + SIGKILL) << "the kill did not land";
        // The run took the reference's path up to the kill, so the kill landed where the reference says.
        for (std::size_t i = 0; i < k.dumps.size(); ++i) EXPECT_EQ(k.dumps[i], reference.at(i));
        EXPECT_EQ(static_cast<int>(k.dumps.size()), k.segment);
        for (const std::string& tear : k.findings.tears) ADD_FAILURE() << tear;
        const nlohmann::json& beforeAction = k.segment == 0 ? start[0] : reference.at(k.segment - 1);
        const nlohmann::json& afterAction = reference.at(std::min<std::size_t>(k.segment, reference.size() - 1));
        ASSERT_FALSE(k.restarted.is_null()) << "the game did not start again";
        EXPECT_TRUE(k.restarted == beforeAction || k.restarted == afterAction)
            << "found:  " << k.restarted << "\nbefore: " << beforeAction << "\nafter:  " << afterAction;
    }
}

}  // namespace

// A first start makes the whole save (keys, database, key-value file) with as few syncs as it can; killed
// at any of its writes and syncs, the next start must still begin the same new game, never take what was
// left for a damaged save.
TEST(CrashSweepTest, AFirstStartKilledAtEveryWriteAndSyncStartsTheSameNewGameNextTime) {
    ASSERT_EQ(Shell("command -v strace >/dev/null"), 0) << "strace is missing: scripts/setup installs it";
    mf::test::TempDir dir("mf-crash-first");
    const fs::path dump = dir.path() / "dump.jsonl";
    std::ofstream(dump) << "{\"dump\": true}\n";
    const fs::path ref = dir.path() / "ref";
    ASSERT_EQ(Shell("strace -f -o '" + (dir.path() / "ref.trace").string() +
                    "' -e trace=pwrite64,fsync,fdatasync,write " + Game(ref, dump) + " > '" +
                    (dir.path() / "ref.out").string() + "'"),
              0);
    const std::vector<nlohmann::json> fresh = Dumps(dir.path() / "ref.out");
    ASSERT_EQ(fresh.size(), 1u);

    std::vector<KillPoint> points;
    for (const auto& [call, calls] : SegmentsOf(dir.path() / "ref.trace"))
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == 0) {  // before the dump: the start itself
                KillPoint k;
                k.call = call;
                k.n = static_cast<int>(i) + 1;
                k.data = dir.path() / (call + "-" + std::to_string(k.n));
                points.push_back(k);
            }
    ASSERT_FALSE(points.empty());
    for (std::size_t from = 0; from < points.size(); from += 4) {
        std::vector<std::future<void>> running;
        for (std::size_t i = from; i < std::min(points.size(), from + 4); ++i)
            running.push_back(std::async(std::launch::async, [&, i] {
                KillPoint& k = points[i];
                k.status = Shell("strace -f -o /dev/null -e trace=" + k.call + " -e inject=" + k.call +
                                 ":signal=KILL:when=" + std::to_string(k.n) + " " + Game(k.data, dump) +
                                 " > /dev/null 2>&1");
                const fs::path out = k.data.string() + ".restart";
                if (Shell(Game(k.data, dump) + " > '" + out.string() + "' 2>&1") != 0) return;
                const auto dumps = Dumps(out);
                if (!dumps.empty()) k.restarted = dumps.front();
            }));
        for (auto& r : running) r.get();
    }
    for (const KillPoint& k : points) {
        SCOPED_TRACE("first start killed at " + k.call + " #" + std::to_string(k.n));
        EXPECT_EQ(k.status, 128 + SIGKILL) << "the kill did not land";
        ASSERT_FALSE(k.restarted.is_null()) << "the game did not start again";
        EXPECT_EQ(k.restarted, fresh[0]);
    }
}
