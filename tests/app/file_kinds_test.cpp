// Every file the game reads, replaced by what is not a file it can read (a FIFO that nobody writes, a link
// to an endless device, a sparse file of 2 GiB), then the real game started: each is refused by name with
// its reason, the run ends by itself with bounded memory, and the progress is untouched. (The remote
// configuration, read only when a video is offered, has its own case in tests/game/desktop.)
//
// Bounded: the game runs under a memory cap (AddressSanitizer's hard limit in the sanitized build, an
// address-space limit otherwise), and a watchdog that only keeps a hang from holding the suite.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Goes in front of the command as an environment assignment. AddressSanitizer reserves far more
// address space than it uses, so here the cap is on resident memory and not on address space.
constexpr const char* kCapped = "ASAN_OPTIONS=detect_leaks=0:hard_rss_limit_mb=1000 ";
#else
// ulimit counts in KiB, so this is about 1.43 GiB, less than the 2 GiB sparse file: reading that
// file whole into memory cannot succeed. The limit is set in the shell and inherited by the game
// it starts.
constexpr const char* kCapped = "ulimit -v 1500000; ";
#endif

// A thing to put where a file is expected, and the words the refusal must contain. The path given
// to make must be free, since mkfifo and create_symlink fail on an existing name.
struct Kind {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;  // part of the refusal
};

// The FIFO would block a plain open for reading, the devices never reach an end, and the sparse
// file has a true size that is too large. Together they cover a hang, an endless read and an
// oversized one.
const Kind kKinds[] = {
    {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO, not a file"},
    {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     "is a character device, not a file"},
    {"a link to /dev/urandom", [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); },
     "is a character device, not a file"},
    {"a sparse file of 2 GiB",
     [](const fs::path& p) {
         // resize_file needs an existing file, so an empty one is made first. The unsigned 64-bit
         // operand matters: 2 << 30 is 2147483648, one more than a 32-bit int can hold.
         std::ofstream(p).close();
         fs::resize_file(p, std::uintmax_t{2} << 30);
     },
     "more than the"},
};

struct Outcome {
    int status = -1;
    std::string out, err, errorsLog;
};

// Runs the game under the memory cap and the watchdog. Output goes to fixed names in dir, so each
// run there overwrites the previous one's and the result has to be read back before returning.
Outcome Game(const fs::path& dir, const std::string& args) {
    const fs::path out = dir / "out.txt", err = dir / "err.txt";
    // The finished command holds quotes, redirections and the cap's own shell syntax, so it is
    // quoted once more as a single word for sh -c.
    const std::string cmd = std::string(kCapped) + "timeout -s KILL 300 '" MF_GAME_BINARY "' " + args + " > " +
                            mf::test::Quoted(out) + " 2> " + mf::test::Quoted(err);
    Outcome run;
    const int raw = std::system(("sh -c " + mf::test::Quoted(cmd)).c_str());
    // A run that the watchdog kills is reported as 137, which is 128 plus signal 9, so a hang
    // matches none of the codes the tests accept.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = mf::test::ReadAll(out);
    run.err = mf::test::ReadAll(err);
    return run;
}

// Reads the first output line only, or the whole text when it has no newline. Empty output makes
// the parse throw, so callers check the status first.
nlohmann::json Progress(const std::string& out) {
    const nlohmann::json j = nlohmann::json::parse(out.substr(0, out.find('\n')));
    nlohmann::json kept;
    for (const char* key : {"level", "chapter", "coins", "recruits", "board"}) kept[key] = j[key];
    return kept;
}

// Joins the log with its numbered neighbour, so a message is found in whichever of the two it
// ended up.
std::string ErrorsLog(const fs::path& data) {
    return mf::test::ReadAll(data / "errors.log") + mf::test::ReadAll(data / "errors.log.1");
}

// Plays a save before each test and leaves it as the master: cases spoil copies of it, and before_
// holds the progress they must still show.
class FileKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dump_) << "{\"dump\": true}\n";
        // Buying a recruit moves the save away from a first start, so a new game put in its place
        // would not match before_.
        std::ofstream(play_) << "{\"click\": \"RecruitEntry\"}\n{\"wait\": 1.5}\n{\"dump\": true}\n";
        const Outcome played = Game(dir_.path(), "--headless --seed 1 --data-dir " + mf::test::Quoted(base_) +
                                                 " --script " + mf::test::Quoted(play_));
        ASSERT_EQ(played.status, 0) << played.err;
        before_ = Progress(played.out);
        // The files a start reads that a headless start does not make: the player's own.
        std::ofstream(base_ / "settings.conf") << "# nothing set\n";
        std::ofstream(base_ / "prefs.txt") << "i\tmusic\t1\n";
    }

    // Must stay the first member: members are initialised in order of declaration, and the paths
    // below are built from it.
    mf::test::TempDir dir_{"mf-file-kinds"};
    const fs::path base_ = dir_.path() / "base", dump_ = dir_.path() / "dump.jsonl", play_ = dir_.path() / "play.jsonl";
    nlohmann::json before_;
};

// Eight files by four kinds make 32 starts. Either the game copes without the file and shows the
// same progress, or it refuses with exit 3 and prints no dump.
TEST_F(FileKindsTest, EveryFileOfTheDataFolderThatIsNotAFileItCanReadIsRefusedByNameAndTheProgressKept) {
    const char* const files[] = {"Config",           "mergefront.keys", "mergefront.keys.bak",   "kvstore.dat",
                                 "kvstore.dat.bak",  "prefs.txt",       "settings.conf",         "mergefront.generation"};
    for (const char* file : files)
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(std::string(file) + " as " + kind.name);
            const fs::path run = dir_.path() / "runs" / (std::string(file) + " " + kind.name), data = run / "data";
            fs::create_directories(run);
            fs::copy(base_, data, fs::copy_options::recursive);
            // Frees the name for make. A file that the base save does not have is no error here,
            // so that case still runs.
            fs::remove(data / file);
            kind.make(data / file);

            const Outcome started = Game(run, "--headless --data-dir " + mf::test::Quoted(data) + " --script " +
                                              mf::test::Quoted(dump_));
            ASSERT_TRUE(started.status == 0 || started.status == 3)
                << "the run did not end by itself (" << started.status << "): " << started.err;
            // The path may be named on standard error or in the log, so both are searched
            // together.
            const std::string told = started.err + ErrorsLog(data);
            EXPECT_NE(told.find((data / file).string()), std::string::npos) << told;
            if (started.status == 0) {
                EXPECT_NE(told.find(kind.reason), std::string::npos) << told;
                EXPECT_EQ(Progress(started.out), before_) << "the progress is what it was";
            } else {
                EXPECT_TRUE(started.out.empty()) << "never a new game in its place";
                EXPECT_NE(started.err.find("Nothing has been changed or deleted"), std::string::npos) << started.err;
            }
        }
}

TEST_F(FileKindsTest, AScriptASavedCopyOrAResourceThatIsNotAFileItCanReadIsRefusedByNameWithItsReason) {
    // A copy, because the loop below swaps a level file in it and the source tree must stay
    // untouched.
    const fs::path resources = dir_.path() / "resources";
    fs::copy(fs::path(MF_SOURCE_DIR) / "resources", resources, fs::copy_options::recursive);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const fs::path run = dir_.path() / "runs" / kind.name, data = run / "data", odd = run / "odd";
        fs::create_directories(run);
        fs::copy(base_, data, fs::copy_options::recursive);
        kind.make(odd);
        const std::string on = "--headless --data-dir " + mf::test::Quoted(data) + " ";

        // Exit 2 stands for refused input, apart from the 3 of a save that cannot be opened.
        const Outcome script = Game(run, on + "--script " + mf::test::Quoted(odd));
        EXPECT_EQ(script.status, 2) << script.err;
        EXPECT_NE(script.err.find("cannot read the script"), std::string::npos) << script.err;
        EXPECT_NE(script.err.find(kind.reason), std::string::npos) << script.err;

        const Outcome import = Game(run, on + "--import-save " + mf::test::Quoted(odd));
        EXPECT_EQ(import.status, 2) << import.err;
        EXPECT_NE(import.err.find(odd.string() + " cannot be brought back"), std::string::npos) << import.err;
        EXPECT_NE(import.err.find(kind.reason), std::string::npos) << import.err;

        // The real level is moved aside and not deleted, so the same resources can serve the next
        // kind.
        const fs::path level = resources / "Levels" / "1.json", kept = run / "1.json";
        fs::rename(level, kept);
        kind.make(level);
        const Outcome content = Game(run, on + "--resources " + mf::test::Quoted(resources) + " --script " +
                                          mf::test::Quoted(dump_));
        // Restored before the checks, so that a failed expectation cannot leave the odd file in
        // place for the next round.
        fs::remove(level);
        fs::rename(kept, level);
        EXPECT_EQ(content.status, 2) << "the game's own files are refused as content: " << content.err;
        const std::string told = content.err + ErrorsLog(data);
        EXPECT_NE(told.find(level.string()), std::string::npos) << told;
        EXPECT_NE(told.find(kind.reason), std::string::npos) << told;

        // All three refused runs used this same data folder, so one ordinary start shows whether
        // one of them changed it.
        const Outcome after = Game(run, on + "--script " + mf::test::Quoted(dump_));
        ASSERT_EQ(after.status, 0) << after.err;
        EXPECT_EQ(Progress(after.out), before_) << "nothing refused touched the progress";
    }
}

}  // namespace
