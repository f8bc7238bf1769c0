// A game killed while its last action was still only in the database's write-ahead log ("Config-wal"),
// then the log damaged in every way a disk, a backup tool or a player can damage it, and the real game
// started on it: either the progress comes back whole, or the start refuses with its reason (exit 3).
// Never the older state in silence, and every damaged byte is still in the data folder afterwards.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file) { return mf::test::ReadAll(file); }
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

nlohmann::json Progress(const std::string& dump) {
    const nlohmann::json j = nlohmann::json::parse(dump);
    nlohmann::json kept;
    for (const char* key : {"level", "chapter", "coins", "recruits", "board"}) kept[key] = j[key];
    return kept;
}

// Whether `bytes` is the whole content of some regular file below `folder`.
bool Kept(const fs::path& folder, const std::string& bytes) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.symlink_status().type() == fs::file_type::regular && Bytes(entry.path()) == bytes) return true;
    return false;
}

struct Damage {
    std::string name;
    std::function<void(const fs::path& log)> spoil;
    bool intact = false;  // the progress comes back; otherwise exit 3 with the reason
};

std::vector<Damage> Damages(std::size_t size) {
    std::vector<Damage> all = {
        {"deleted", [](const fs::path& log) { fs::remove(log); }},
        {"header zeroed",
         [](const fs::path& log) {
             std::string b = Bytes(log);
             std::fill(b.begin(), b.begin() + 32, '\0');
             Write(log, b);
         }},
        {"all zeros", [](const fs::path& log) { Write(log, std::string(fs::file_size(log), '\0')); }},
        {"a link to /dev/zero",
         [](const fs::path& log) {
             fs::remove(log);
             fs::create_symlink("/dev/zero", log);
         }},
        {"a FIFO",
         [](const fs::path& log) {
             fs::remove(log);
             ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
         }},
        {"a folder",
         [](const fs::path& log) {
             fs::remove(log);
             fs::create_directory(log);
         }},
        {"garbage appended", [](const fs::path& log) { std::ofstream(log, std::ios::binary | std::ios::app) << std::string(777, 'x'); },
         true},
    };
    for (std::size_t length : {std::size_t{0}, std::size_t{31}, std::size_t{32}, std::size_t{1000}, size / 2, size - 1})
        all.push_back({"cut to " + std::to_string(length) + " bytes",
                       [length](const fs::path& log) { fs::resize_file(log, length); }});
    for (std::size_t at : {std::size_t{0}, std::size_t{8}, std::size_t{12}, std::size_t{16}, std::size_t{24},
                           std::size_t{40}, std::size_t{100}, size / 2, size - 1})
        all.push_back({"one bit flipped at " + std::to_string(at), [at](const fs::path& log) {
                           std::string b = Bytes(log);
                           b.at(at) = static_cast<char>(b.at(at) ^ 0x04);
                           Write(log, b);
                       }});
    return all;
}

TEST(DamagedLogTest, ALogDamagedAfterAKilledGameKeepsTheProgressOrRefusesWithItsReasonAndKeepsEveryByte) {
    mf::test::TempDir dir("mf-damaged-log");
    const fs::path base = dir.path() / "base", hold = dir.path() / "hold.jsonl", dump = dir.path() / "dump.jsonl";
    std::ofstream(dump) << "{\"dump\": true}\n";
    // Three recruits: the log is emptied into the file after every second action, so the third stays in it.
    std::ofstream(hold) << "{\"click\": \"RecruitEntry\"}\n{\"wait\": 1.5}\n{\"click\": \"RecruitEntry\"}\n"
                           "{\"wait\": 1.5}\n{\"click\": \"RecruitEntry\"}\n{\"wait\": 1.5}\n{\"dump\": true}\n"
                           "{\"frames\": 216000}\n";
    const fs::path out = dir.path() / "killed.out";
    // Killed once it has shown its state; the wait is only a watchdog for a game that never gets there.
    const std::string kill = "ASAN_OPTIONS=detect_leaks=0 '" MF_GAME_BINARY "' --headless --seed 1 --data-dir " +
                             mf::test::Quoted(base) + " --script " + mf::test::Quoted(hold) + " > " +
                             mf::test::Quoted(out) + " 2>/dev/null & game=$!; for i in $(seq 1200); do grep -q level " +
                             mf::test::Quoted(out) + " && break; sleep 0.1; done; kill -9 $game; wait $game";
    std::system(kill.c_str());
    const std::string shown = Bytes(out);
    ASSERT_NE(shown.find("level"), std::string::npos) << "the game did not get to its dump";
    const nlohmann::json before = Progress(shown.substr(0, shown.find('\n')));
    const fs::path log = base / "Config-wal";
    ASSERT_TRUE(fs::exists(log));
    const std::size_t size = fs::file_size(log);
    ASSERT_GT(size, 1000u) << "the last action is in the log";

    {
        SCOPED_TRACE("the log as the killed game left it");
        const fs::path run = dir.path() / "untouched";
        fs::create_directories(run);
        fs::copy(base, run / "data");
        const auto started = mf::test::RunGame(run, "--headless --script " + mf::test::Quoted(dump));
        ASSERT_EQ(started.status, 0) << started.err;
        EXPECT_EQ(Progress(started.lines.at(0)), before);
    }
    for (const Damage& damage : Damages(size)) {
        SCOPED_TRACE("the log " + damage.name);
        const fs::path run = dir.path() / "runs" / damage.name, data = run / "data";
        fs::create_directories(run);
        fs::copy(base, data);
        damage.spoil(data / "Config-wal");
        const auto type = fs::symlink_status(data / "Config-wal").type();
        const std::string damaged = type == fs::file_type::regular ? Bytes(data / "Config-wal") : std::string();

        const auto started = mf::test::RunGame(run, "--headless --script " + mf::test::Quoted(dump));
        if (damage.intact) {
            ASSERT_EQ(started.status, 0) << started.err;
            EXPECT_EQ(Progress(started.lines.at(0)), before);
        } else {
            EXPECT_EQ(started.status, 3) << started.err;
            EXPECT_TRUE(started.lines.empty()) << "never the older state in its place";
            EXPECT_NE(started.err.find("The newest part of your save could not be read"), std::string::npos)
                << started.err;
            EXPECT_NE(started.err.find("can be taken in the game's window"), std::string::npos) << started.err;
        }
        if (type == fs::file_type::regular) {
            EXPECT_TRUE(Kept(data, damaged)) << "the damaged log (" << damaged.size() << " bytes) is gone";
        } else if (type != fs::file_type::not_found) {
            EXPECT_EQ(fs::symlink_status(data / "Config-wal").type(), type) << "what stood in for the log is gone";
        }
    }
}

}  // namespace
