// A played save damaged in every way a disk or a player can damage it, then the real game started on it:
// either the progress comes back intact, or the run refuses with its reason (exit 3). Never a silent new
// game, and every byte that was there is still there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>

#include "engine/core/application.h"
#include "engine/core/process_state.h"
#include "game/config/db/data_service.h"
#include "game/config/db/sqlite_connection.h"
#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Byte offsets below count the database in pages of this size. It has to equal the page size the
// save is written with, or a flip aimed at one table would land in another.
constexpr std::size_t kPage = 1024;

std::string Bytes(const fs::path& file) { return mf::test::ReadAll(file); }
// Replaces the whole content. The stream is a temporary, so it is flushed and closed at the end of
// the statement and the next read sees the new bytes.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
// XOR with 0x10 inverts exactly one bit and leaves the length as it was. An offset past the end
// makes at() throw, so a damage that misses its file stops the test instead of passing unnoticed.
void Flip(const fs::path& file, std::size_t at) {
    std::string bytes = Bytes(file);
    char& byte = bytes.at(at);
    byte = static_cast<char>(byte ^ 0x10);
    Write(file, bytes);
}

// The first page of a table of the save, read with the save's own key.
std::size_t PageOf(const fs::path& data, const std::string& table) {
    // This opens the save inside the test process, so the process state is reset before and after.
    // The data path has to be set before RawKey is called for the key of this folder.
    engine::ProcessState::ResetAll();
    engine::Application::SetPersistentDataPath(data);
    std::size_t page = 0;
    {
        // The inner scope closes the connection before the state is reset and before the folder is
        // copied for the cases.
        Db::SQLiteConnection db(data / "Config", Db::DataService::RawKey());
        // SQLite numbers its pages from 1, and rootpage is where the table's tree starts. A table
        // that does not exist gives no row, and at(0) throws.
        page = static_cast<std::size_t>(std::get<std::int64_t>(
            db.QueryRows("SELECT rootpage FROM sqlite_master WHERE name = ?", {table}).at(0).at(0)));
    }
    engine::ProcessState::ResetAll();
    return page;
}

// Every file's bytes below the folder, wherever it is.
std::multiset<std::string> Contents(const fs::path& folder) {
    // Names are left out on purpose: a file that the game set aside under another name still
    // counts as kept. A multiset also tells two files with equal bytes from one.
    std::multiset<std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        // The lock and the game's own account of what it refused are no part of the save.
        if (entry.is_regular_file() && entry.path().filename() != "mergefront.lock" &&
            entry.path().filename() != "errors.log")
            all.insert(Bytes(entry.path()));
    return all;
}

// Keeps the five fields that make up the player's progress, so that scene, battle state or open
// dialogs cannot make two dumps differ. The dump must hold all five, because operator[] on a const
// object does not check for a missing key.
nlohmann::json Progress(const nlohmann::json& dump) {
    nlohmann::json kept;
    for (const char* key : {"level", "chapter", "coins", "recruits", "board"}) kept[key] = dump[key];
    return kept;
}

// One way to spoil a copy of the played save and the outcome the start must have. The reason and
// the detail are looked at only when intact is false.
struct Damage {
    const char* name;
    // Gets the copy to spoil and, for the case that swaps databases, the folder of a second
    // installation, which must stay as it is because the cases share it.
    std::function<void(const fs::path& data, const fs::path& other)> spoil;
    bool intact;              // the progress comes back; otherwise exit 3 with the reason
    const char* reason = "";  // part of what the refusal says, in the player's words
    const char* detail = "";  // part of what errors.log says of it, which the player is not shown
};

// One save is played, then copied afresh for each damage, so no case sees what an earlier one did.
// The expected progress comes from the dump at the end of that play.
TEST(DamagedSaveTest, EveryDamageEitherKeepsTheProgressOrRefusesWithItsReasonAndKeepsEveryByte) {
    mf::test::TempDir dir("mf-damage");
    const fs::path script = dir.path() / "dump.jsonl", play = dir.path() / "play.jsonl";
    std::ofstream(script) << "{\"dump\": true}\n";
    // Level 1 won and a recruit bought: a save nothing like a first start.
    std::ofstream(play) << "{\"click\": \"PlayButton\"}\n{\"wait\": 70}\n{\"click\": \"ContinueButton\"}\n"
                           "{\"wait\": 1}\n{\"click\": \"RecruitEntry\"}\n{\"wait\": 1.5}\n{\"dump\": true}\n";
    const fs::path base = dir.path() / "base", other = dir.path() / "other";
    // The play script dumps only once, as its last command, so the first output line is the state
    // after the recruit was bought.
    const auto played = mf::test::RunGameBinary(
        dir.path(), "--headless --seed 1 --data-dir " + mf::test::Quoted(base) + " --script " + mf::test::Quoted(play));
    ASSERT_EQ(played.status, 0) << played.err;
    const nlohmann::json before = Progress(nlohmann::json::parse(played.lines.at(0)));
    // Without this the base save could equal a new game, and a start that lost everything would
    // still pass as intact.
    ASSERT_EQ(before["level"], 2);
    // A plain first start in another folder gives a database made by a separate installation. Only
    // its Config is used later.
    ASSERT_EQ(mf::test::RunGameBinary(dir.path(), "--headless --data-dir " + mf::test::Quoted(other) + " --script " +
                                                      mf::test::Quoted(script))
                  .status,
              0);
    // Looked up once on the base, which holds for every copy because the copies are byte for byte
    // the same. Page n starts at (n - 1) * 1024, so with a root page of 5 the flip at offset 200
    // hits byte 4 * 1024 + 200 = 4296, inside that page.
    const std::size_t playerPage = PageOf(base, "UserDataStore"), configPage = PageOf(base, "Enemy");

    const Damage damages[] = {
        {"the database cut in half",
         [](const fs::path& d, const fs::path&) { fs::resize_file(d / "Config", fs::file_size(d / "Config") / 2); },
         false, "could not be read"},
        {"its first page zeroed",
         [](const fs::path& d, const fs::path&) {
             // Only the first 1024 bytes change and the length stays, so this differs from the
             // halved file above. The database must be at least one page long for the fill to stay
             // in range.
             std::string b = Bytes(d / "Config");
             std::fill(b.begin(), b.begin() + kPage, '\0');
             Write(d / "Config", b);
         },
         false, "could not be read"},
        {"randomised",
         [](const fs::path& d, const fs::path&) {
             std::string b = Bytes(d / "Config");
             // The fixed seed writes the same noise on every run, so a failure can be repeated.
             std::mt19937 rng(5);
             for (char& c : b) c = static_cast<char>(rng());
             Write(d / "Config", b);
         },
         false, "could not be read"},
        {"one bit flipped on the first page", [](const fs::path& d, const fs::path&) { Flip(d / "Config", 40); },
         false, "could not be read"},
        {"one bit flipped in the player's record",
         [playerPage](const fs::path& d, const fs::path&) { Flip(d / "Config", (playerPage - 1) * kPage + 200); },
         false, "damaged where your progress is kept", "has a player's table that cannot be read (UserDataStore"},
        {"one bit flipped in a configuration table",
         [configPage](const fs::path& d, const fs::path&) { Flip(d / "Config", (configPage - 1) * kPage + 200); },
         true},
        {"the database deleted", [](const fs::path& d, const fs::path&) { fs::remove(d / "Config"); }, false,
         "is missing"},
        {"the database emptied", [](const fs::path& d, const fs::path&) { Write(d / "Config", ""); }, false,
         "is empty"},
        {"a database from another data folder",
         [](const fs::path& d, const fs::path& o) { fs::copy_file(o / "Config", d / "Config", fs::copy_options::overwrite_existing); },
         false, "sealed by another installation"},
        {"a folder in place of the database",
         [](const fs::path& d, const fs::path&) {
             // The file has to go first, since create_directory fails on a name that a file
             // already holds.
             fs::remove(d / "Config");
             fs::create_directory(d / "Config");
         },
         false, "not the file it should be"},
        {"one copy of the keys deleted", [](const fs::path& d, const fs::path&) { fs::remove(d / "mergefront.keys"); },
         true},
        {"one copy of the keys damaged", [](const fs::path& d, const fs::path&) { Flip(d / "mergefront.keys.bak", 20); },
         true},
        {"both copies of the keys deleted",
         [](const fs::path& d, const fs::path&) {
             // Both have to go: with one copy left the game is expected to start with its
             // progress, as the two cases above require.
             fs::remove(d / "mergefront.keys");
             fs::remove(d / "mergefront.keys.bak");
         },
         false, "The key that opens your saved game is missing or damaged",
         "key files (mergefront.keys and its copy) are missing"},
        {"both copies of the keys damaged",
         [](const fs::path& d, const fs::path&) {
             // The offsets differ, so neither position is spoiled in both files, and the start
             // still has to refuse.
             Flip(d / "mergefront.keys", 20);
             Flip(d / "mergefront.keys.bak", 50);
         },
         false, "The key that opens your saved game is missing or damaged",
         "key files (mergefront.keys and its copy) are damaged"},
        {"every generation of the key-value file damaged",
         [](const fs::path& d, const fs::path&) {
             // Flips only the generations that the played save really left behind.
             for (const char* file : {"kvstore.dat", "kvstore.dat.bak"})
                 if (fs::exists(d / file)) Flip(d / file, 30);
         },
         true},
        {"the key-value file deleted",
         [](const fs::path& d, const fs::path&) {
             // remove returns false for a missing file instead of throwing, so a save with a
             // single generation works here too.
             fs::remove(d / "kvstore.dat");
             fs::remove(d / "kvstore.dat.bak");
         },
         true},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // The copy must be called data, because RunGame starts the game on that folder below the
        // one it is given.
        const fs::path run = dir.path() / "runs" / damage.name, data = run / "data";
        fs::create_directories(run);
        fs::copy(base, data, fs::copy_options::recursive);
        damage.spoil(data, other);
        // Taken after the damage and before the start: the damaged state is what a refused run has
        // to leave alone.
        const std::multiset<std::string> was = Contents(data);
        // The files the damage wrote: their bytes must survive whatever the start makes of them.
        std::vector<std::string> damaged;
        // Collects top-level files that are new or differ from the base. Deleting a file adds
        // nothing here, and unchanged files are left out because a successful start may rewrite
        // them.
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.is_regular_file() && (!fs::exists(base / entry.path().filename()) ||
                                            Bytes(entry.path()) != Bytes(base / entry.path().filename())))
                damaged.push_back(Bytes(entry.path()));

        const auto started = mf::test::RunGame(run, "--headless --script " + mf::test::Quoted(script));
        if (damage.intact) {
            ASSERT_EQ(started.status, 0) << started.err;
            EXPECT_EQ(Progress(nlohmann::json::parse(started.lines.at(0))), before);
        } else {
            EXPECT_EQ(started.status, 3) << started.err;
            EXPECT_TRUE(started.lines.empty()) << "never a new game in its place";
            EXPECT_NE(started.err.find(damage.reason), std::string::npos) << started.err;
            EXPECT_NE(started.err.find("Nothing has been changed or deleted"), std::string::npos);
            const std::string log = Bytes(data / "errors.log");
            EXPECT_NE(started.err.find((data / "errors.log").string()), std::string::npos) << "where the account is";
            EXPECT_NE(log.find(" refused: the save could not be read: "), std::string::npos) << log;
            EXPECT_NE(log.find(damage.detail), std::string::npos) << log;
            // The path of errors.log must be on standard error, but the database path and the
            // technical detail must not.
            for (const std::string& technical : {std::string(damage.detail), (data / "Config").string()}) {
                // An empty text is found in every string, so a case without a detail would fail
                // the check below.
                if (technical.empty()) continue;
                EXPECT_EQ(started.err.find(technical), std::string::npos)
                    << "the technical account stays in errors.log: " << started.err;
            }
            EXPECT_EQ(Contents(data), was) << "a refused start writes nothing";
        }
        // After a successful start the damaged bytes may sit under any name below the folder, but
        // they must still be there.
        const std::multiset<std::string> is = Contents(data);
        for (const std::string& bytes : damaged)
            EXPECT_GT(is.count(bytes), 0u) << "a damaged file of " << bytes.size() << " bytes is gone";
    }
}

}  // namespace
