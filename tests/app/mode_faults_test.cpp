// The modes where the system, not the save, fails them: standard output that cannot be written, a disk
// that is full at the very first start, a data folder that cannot be written at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own mount (a small tmpfs, or the folder bound read-only) needs a mount namespace of its
// own; without one the case cannot be made here.
bool MountsOfOurOwn() {
    return std::system("unshare -rm true >/dev/null 2>&1") == 0;
}

TEST(ModeFaultsTest, AScriptWhoseDumpCannotBeWrittenEndsWithExitOneAndSaysWhy) {
    mf::test::TempDir dir("mf-mode-faults");
    const fs::path script = dir.path() / "dumps.jsonl";
    std::ofstream(script) << "{\"dump\": true}\n{\"frames\": 5}\n{\"dump\": true}\n";
    const auto run = mf::test::RunGameBinary(
        dir.path(), "--headless --data-dir " + mf::test::Quoted(dir.path() / "data") + " --script " + mf::test::Quoted(script),
        "sh -c 'exec \"$0\" \"$@\" >/dev/full'");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("a dump could not be written to standard output: No space left on device"), std::string::npos)
        << run.err;
}

TEST(ModeFaultsTest, AFirstStartOnAFullDiskSaysTheDiskIsFull) {
    if (!MountsOfOurOwn()) GTEST_SKIP() << "no mount namespace here";
    mf::test::TempDir dir("mf-mode-faults");
    const fs::path disk = dir.path() / "disk";
    fs::create_directories(disk);
    const auto run = mf::test::RunGameBinary(
        dir.path(), "--headless --frames 5 --data-dir " + mf::test::Quoted(disk / "data"),
        "unshare -rm sh -c 'mount -t tmpfs -o size=256k none " + disk.string() +
            " && exec \"$0\" \"$@\"'");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("The game cannot make its save in " + (disk / "data").string() + ": the disk is full"),
              std::string::npos)
        << run.err;
}

TEST(ModeFaultsTest, ACopyIsExportedFromADataFolderThatCannotBeWritten) {
    if (!MountsOfOurOwn()) GTEST_SKIP() << "no mount namespace here";
    mf::test::TempDir dir("mf-mode-faults");
    const fs::path data = dir.path() / "data", play = dir.path() / "play.jsonl", copy = dir.path() / "copy.mfsave";
    std::ofstream(play) << "{\"click\": \"RecruitEntry\"}\n{\"wait\": 1.5}\n";
    ASSERT_EQ(mf::test::RunGame(dir.path(), "--headless --seed 1 --script " + mf::test::Quoted(play)).status, 0);
    const auto run = mf::test::RunGameBinary(
        dir.path(), "--export-save " + mf::test::Quoted(copy) + " --data-dir " + mf::test::Quoted(data),
        "unshare -rm sh -c 'mount --bind " + data.string() + " " + data.string() + " && mount -o remount,ro,bind " +
            data.string() + " " + data.string() + " && exec \"$0\" \"$@\"'");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u) << run.err;
    EXPECT_EQ(run.lines[0].rfind("exported level 1, ", 0), 0u) << run.lines[0];
    EXPECT_TRUE(fs::exists(copy));
}

}  // namespace
