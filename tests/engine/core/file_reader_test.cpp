/*
 * Runs FileReader::Read over a table of things that can sit at a path and checks its three
 * outcomes: the whole bytes, a refusal that opens with the path, or `missing`. Each row builds its
 * own thing in a temporary folder, is read with the same 100-byte limit, and is judged by whether
 * it names a refusal. The data folder is pointed there before the first read, because a later
 * check looks for a refusal in errors.log.
 */
#include "engine/core/file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/application.h"
#include "engine/core/process_state.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string ErrorsLog(const fs::path& folder) {
    std::ifstream in(folder / "errors.log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FileReaderTest, OnlyARegularFileWithinItsLimitIsReadAndEveryOtherThingIsRefusedByNameAtOnce) {
    mf::test::TempDir dir("mf-file-reader");
    // Refusals go to errors.log, which belongs in the test's folder.
    engine::Application::SetPersistentDataPath(dir.path());
    constexpr std::size_t limit = 100;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string bytes;     // what is read, when it is
        const char* refusal;   // part of the refusal; empty: read whole
    };
    const Case cases[] = {
        {"a file of the limit", [](const fs::path& p) { std::ofstream(p) << std::string(limit, 'a'); },
         std::string(limit, 'a'), ""},
        {"an empty file", [](const fs::path& p) { std::ofstream(p).close(); }, "", ""},
        {"a link to a file",
         [&](const fs::path& p) {
             std::ofstream(dir.path() / "target") << "hello";
             fs::create_symlink(dir.path() / "target", p);
         },
         "hello", ""},
        {"one byte past the limit", [](const fs::path& p) { std::ofstream(p) << std::string(limit + 1, 'a'); }, "",
         "is 101 bytes, more than the 100 bytes a file of its kind may have"},
        {"a sparse file of 1 GiB",
         [](const fs::path& p) {
             std::ofstream(p).close();
             // Lengthens the empty file to 2^30 bytes without writing them, so the size alone has
             // to bring the refusal.
             fs::resize_file(p, std::uintmax_t{1} << 30);
         },
         "", "is 1.0 GiB, more than the 100 bytes"},
        {"a FIFO nobody writes", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "",
         "is a FIFO, not a file"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "",
         "is a character device, not a file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "", "is a folder, not a file"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts from 1, so the FIFO, sixth in the table, becomes file6; the errors.log check
        // below relies on that place.
        const fs::path file = dir.path() / ("file" + std::to_string(++n));
        c.make(file);
        const engine::FileRead read = engine::FileReader::Read(file, limit);
        EXPECT_FALSE(read.missing);
        if (*c.refusal == '\0') {
            // ASSERT leaves the test before `bytes` is dereferenced on a failed read.
            ASSERT_TRUE(read) << read.refusal;
            EXPECT_EQ(*read.bytes, c.bytes);
        } else {
            EXPECT_FALSE(read);
            // A match at position 0 means the refusal starts with the full path; the text after
            // the expected part is left open.
            EXPECT_EQ(read.refusal.rfind(file.string() + " " + c.refusal, 0), 0u) << read.refusal;
        }
    }
    const engine::FileRead none = engine::FileReader::Read(dir.path() / "nothing", limit);
    EXPECT_TRUE(none.missing);
    EXPECT_TRUE(none.refusal.empty());
    // The target is not created, so the link exists while following it finds nothing.
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    EXPECT_TRUE(engine::FileReader::Read(dir.path() / "dangling", limit).missing) << "a link to nothing is nothing";
    EXPECT_NE(ErrorsLog(dir.path()).find(dir.path().string() + "/file6 is a FIFO, not a file"), std::string::npos);
    engine::ProcessState::ResetAll();
}

}  // namespace
