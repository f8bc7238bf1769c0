// The game as a process among others: one game per data folder, and a clean end on SIGTERM and SIGINT in
// every mode.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The game binary started in the background, its standard error in a file.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, const fs::path& err) {
        pid_ = ::fork();
        if (pid_ == 0) {
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            unsetenv("DISPLAY");
            const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, STDERR_FILENO);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            std::vector<char*> argv{const_cast<char*>(MF_GAME_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(MF_GAME_BINARY, argv.data());
            ::_exit(127);
        }
    }
    ~GameProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // The exit status (128 + signal for a death by signal); -1 when it has not ended within a minute.
    int Wait() {
        for (int i = 0; i < 6000; ++i) {
            int raw = 0;
            if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
};

// Whether some process holds the data folder's lock.
bool Locked(const fs::path& data) {
    const int fd = ::open((data / "mergefront.lock").c_str(), O_RDWR);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Waits until the game holds its folder and has come to its home screen (the database has been written).
bool WaitUntilRunning(const fs::path& data) {
    for (int i = 0; i < 6000; ++i) {
        if (Locked(data) && fs::exists(data / "Config")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct Mode {
    const char* name;
    std::vector<std::string> args;  // besides --data-dir
    int stoppedBySigterm;           // its exit status after SIGTERM
};

std::vector<Mode> Modes(const fs::path& script) {
    return {
        {"window", {}, 0},  // a quit like closing the window
        {"headless", {"--headless", "--frames", "100000000"}, 128 + SIGTERM},
        {"script", {"--script", script.string()}, 128 + SIGTERM},
        {"autoplay", {"--autoplay"}, 128 + SIGTERM},
    };
}

TEST(ProcessLifecycleTest, ASecondGameOnTheSameDataFolderIsRefusedAtOnceInEveryMode) {
    mf::test::TempDir dir;
    const fs::path data = dir.path() / "data", script = dir.path() / "long.jsonl";
    std::ofstream(script) << "{\"wait\": 3600}\n";  // the longest one line may wait
    GameProcess first({"--headless", "--frames", "100000000", "--data-dir", data.string()}, dir.path() / "first.err");
    ASSERT_TRUE(WaitUntilRunning(data));
    for (const Mode& mode : Modes(script)) {
        SCOPED_TRACE(mode.name);
        std::vector<std::string> args = mode.args;
        args.insert(args.end(), {"--data-dir", data.string()});
        GameProcess second(args, dir.path() / "second.err");
        EXPECT_EQ(second.Wait(), 1);
        EXPECT_NE(ReadAll(dir.path() / "second.err").find("another Mergefront is already running on the data folder"),
                  std::string::npos)
            << ReadAll(dir.path() / "second.err");
    }
    EXPECT_TRUE(Locked(data)) << "the first game keeps its folder";
}

TEST(ProcessLifecycleTest, SigtermAndSigintEndEveryModeAfterTheFrameWithEverythingStored) {
    mf::test::TempDir dir;
    const fs::path script = dir.path() / "long.jsonl";
    std::ofstream(script) << "{\"wait\": 3600}\n";  // the longest one line may wait
    for (const Mode& mode : Modes(script)) {
        for (int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(mode.name) + (signal == SIGTERM ? " SIGTERM" : " SIGINT"));
            const fs::path data = dir.path() / (std::string(mode.name) + std::to_string(signal));
            std::vector<std::string> args = mode.args;
            args.insert(args.end(), {"--data-dir", data.string()});
            GameProcess game(args, dir.path() / "game.err");
            ASSERT_TRUE(WaitUntilRunning(data));
            game.Signal(signal);
            const int expected = mode.stoppedBySigterm == 0 ? 0 : 128 + signal;
            EXPECT_EQ(game.Wait(), expected) << ReadAll(dir.path() / "game.err");
            if (expected != 0) {
                // Only that: the battle or the line it cut short is no fault of its own.
                EXPECT_EQ(ReadAll(dir.path() / "game.err"),
                          std::string("mergefront: stopped by ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT") +
                              "; everything done so far is saved\n");
            }
            EXPECT_FALSE(Locked(data));
            // A clean end leaves no write-ahead log behind: the database was closed, not abandoned.
            EXPECT_FALSE(fs::exists(data / "Config-wal"));
        }
    }
}

}  // namespace
