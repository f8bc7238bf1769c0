#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/process_state.h"
#include "engine/core/resources.h"
#include "game/state/prefs/kv_storage.h"
#include "tests/helpers/crash_ops.h"
#include "tests/support/temp_dir.h"

#ifndef MF_CRASH_WORKER
#error "MF_CRASH_WORKER names the worker executable"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// A worker process with its standard output on a pipe.
class Worker {
public:
    Worker(const std::filesystem::path& data, const std::filesystem::path& resources, int first) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            const std::string firstText = std::to_string(first);
            ::execl(MF_CRASH_WORKER, MF_CRASH_WORKER, data.c_str(), resources.c_str(), firstText.c_str(),
                    nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        fd_ = fds[0];
        ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~Worker() {
        if (pid_ > 0) Kill();
        if (fd_ >= 0) ::close(fd_);
    }

    // Reads what has arrived, waiting at most `ms`; false at end of output.
    bool Pump(int ms) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return true;
        char buf[4096];
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n <= 0) return n < 0;
        output_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    bool SaidReady() const { return output_.rfind("ready\n", 0) == 0; }
    // The worker died before it was killed.
    bool Exited(int& status) { return ::waitpid(pid_, &status, WNOHANG) == pid_ && (pid_ = -1, true); }

    void Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        while (true) {  // everything written before the kill is still in the pipe
            char buf[4096];
            ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) break;
            output_.append(buf, static_cast<std::size_t>(n));
        }
    }

    // The indices reported done, in order.
    std::vector<int> Done() const {
        std::vector<int> done;
        std::size_t pos = 0;
        while ((pos = output_.find("done ", pos)) != std::string::npos) {
            std::size_t end = output_.find('\n', pos);
            if (end == std::string::npos) break;  // a line cut by the kill is not a report
            done.push_back(std::stoi(output_.substr(pos + 5, end - pos - 5)));
            pos = end;
        }
        return done;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string output_;
};

TEST(CrashSafetyTest, KilledAtRandomMomentsTheStoresHoldEveryReportedOperation) {
    mf::test::TempDir data("mf-crash");
    const std::filesystem::path resources =
        std::getenv("MF_RESOURCES") ? std::getenv("MF_RESOURCES") : engine::Resources::root();
    std::mt19937 rng(20240611);
    mf::crash::Snapshot model;
    int next = 0, reported = 0, killedDuringStart = 0;
    int startMs = 100;  // how long the last start-up took

    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", from operation " + std::to_string(next));
        Worker worker(data.path(), resources, next);
        // Round 0 is a first start with its import; every fourth round is killed during its start-up
        // (opening, creating tables, importing), the others while operating.
        const bool anyMoment = round % 4 == 3;
        const auto start = Clock::now();
        const int waitMs = anyMoment ? std::uniform_int_distribution<int>(0, startMs)(rng)
                                     : std::uniform_int_distribution<int>(5, 250)(rng);
        auto readyAt = start;
        bool ready = false;
        while (true) {
            worker.Pump(5);
            int status = 0;
            ASSERT_FALSE(worker.Exited(status)) << "the worker stopped by itself, status " << status;
            if (!ready && worker.SaidReady()) {
                ready = true;
                readyAt = Clock::now();
                startMs = static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(readyAt - start).count());
            }
            const auto from = anyMoment ? start : readyAt;
            if ((anyMoment || ready) && Clock::now() - from >= std::chrono::milliseconds(waitMs)) break;
            ASSERT_LT(Clock::now() - start, std::chrono::seconds(60)) << "the worker never got ready";
        }
        worker.Kill();
        killedDuringStart += !worker.SaidReady();

        const std::vector<int> done = worker.Done();
        for (std::size_t i = 0; i < done.size(); ++i)
            ASSERT_EQ(done[i], next + static_cast<int>(i));
        mf::crash::Snapshot expected = model;
        for (int index : done)
            mf::crash::Apply(expected, mf::crash::PlanOp(index, expected));
        mf::crash::Snapshot withInFlight = expected;
        mf::crash::Apply(withInFlight, mf::crash::PlanOp(next + static_cast<int>(done.size()), withInFlight));

        // What a new process finds: the key-value file opens, the database opens and is sound.
        engine::ProcessState::ResetAll();
        engine::Application::SetPersistentDataPath(data.path());
        const KVLoadStatus kv = KVStorage::LoadStatus();
        EXPECT_TRUE(kv == KVLoadStatus::Primary || kv == KVLoadStatus::Backup || kv == KVLoadStatus::Fresh)
            << KVStorage::LastError();
        mf::crash::Snapshot found = model;
        const auto dbFile = data.path() / "Config";
        if (std::filesystem::exists(dbFile)) {
            const std::string password = KVStorage::GetString("dbencptd");
            ASSERT_EQ(password.size(), 9u) << "a database exists only after its password was stored";
            Db::SQLiteConnection db(dbFile, password);
            ASSERT_EQ(db.IntegrityCheck(), "ok");
            found = mf::crash::Read(db, KVStorage::GetInt(mf::crash::CounterKey));
        } else {
            ASSERT_TRUE(done.empty());
        }
        // The start-up kills of the next rounds land in an import, too.
        if ((round + 1) % 4 == 3) {
            KVStorage::SetInt("td_db_version", 39);
            ASSERT_TRUE(KVStorage::Flush());
        }
        engine::ProcessState::ResetAll();

        // Judged as the next start finds them: a kill during a start-up may come before or after its
        // repair of the soldier tables.
        const mf::crash::Snapshot seen = mf::crash::Repaired(found);
        expected = mf::crash::Repaired(expected);
        withInFlight = mf::crash::Repaired(withInFlight);
        if (seen == withInFlight && !(seen == expected)) {
            next += 1;  // the operation under way when the kill came had already committed
        } else {
            ASSERT_EQ(seen, expected) << "found:    " << mf::crash::Describe(seen)
                                      << "\nexpected: " << mf::crash::Describe(expected)
                                      << "\nor:       " << mf::crash::Describe(withInFlight);
        }
        next += static_cast<int>(done.size());
        reported += static_cast<int>(done.size());
        model = seen;
    }
    EXPECT_GT(reported, 0);
    RecordProperty("operations", reported);
    RecordProperty("kills during start-up", killedDuringStart);
}

}  // namespace
