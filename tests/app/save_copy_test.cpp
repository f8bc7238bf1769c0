// A copy of the progress through the real binary: written out, brought back into another data folder (and
// over a save, which is kept aside), and refused, with nothing changed, when it cannot be read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/game_binary.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using mf::test::Quoted;

// Maps each file's path relative to the folder to its content, so two folders in different places
// can be compared with ==, subfolders included. The lock file is left out because it belongs to
// the running game and not to the save. The folder must exist, or the iterator throws.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "mergefront.lock")
            files[fs::relative(entry.path(), folder).string()] = mf::test::ReadAll(entry.path());
    return files;
}

// Keeps the part of the first dump that a copy has to carry over. Open dialogs and the like depend
// on the moment of the dump, and the runs compared here are dumped at different moments.
nlohmann::json Progress(const mf::test::GameRun& run) {
    const nlohmann::json dump = nlohmann::json::parse(run.lines.at(0));
    nlohmann::json kept;
    for (const char* key : {"level", "chapter", "coins", "recruits", "board"}) kept[key] = dump[key];
    return kept;
}

class SaveCopyTest : public ::testing::Test {
protected:
    mf::test::GameRun Run(const fs::path& data, const std::string& args) {
        return mf::test::RunGameBinary(dir.path(), "--headless --seed 1 --data-dir " + Quoted(data) + " " + args);
    }
    // Starts the game on the folder and prints its state. On a folder without a save this is a
    // first start, which the tests also use to make one.
    mf::test::GameRun Dump(const fs::path& data) { return Run(data, "--script " + Quoted(script)); }
    void SetUp() override { std::ofstream(script) << "{\"dump\": true}\n"; }

    mf::test::TempDir dir{"mf-save-copy"};
    // Built from dir, so it must stay declared after it.
    fs::path script = dir.path() / "dump.jsonl";
};

TEST_F(SaveCopyTest, ACopyWrittenOutComesBackInAnotherFolderAndOverASaveWhichIsKeptAside) {
    const fs::path played = dir.path() / "played", play = dir.path() / "play.jsonl", copy = dir.path() / "mine.mfsave";
    // Wins a level and recruits, so the progress differs from a first start; otherwise an import
    // that did nothing could pass.
    std::ofstream(play) << "{\"click\": \"PlayButton\"}\n{\"wait\": 70}\n{\"click\": \"ContinueButton\"}\n"
                           "{\"wait\": 1}\n{\"click\": \"RecruitEntry\"}\n{\"wait\": 1.5}\n{\"drag\": [1, 0]}\n"
                           "{\"wait\": 1}\n{\"dump\": true}\n";
    const auto game = Run(played, "--script " + Quoted(play));
    ASSERT_EQ(game.status, 0) << game.err;
    // A separate run, so the copy comes from what the first run stored and not from its memory.
    const auto exported = Run(played, "--export-save " + Quoted(copy));
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.lines.at(0).rfind("exported level 2", 0), 0u) << exported.lines.at(0);

    for (const bool overASave : {false, true}) {
        SCOPED_TRACE(overASave ? "over a save" : "into a new folder");
        const fs::path there = dir.path() / (overASave ? "over" : "new");
        if (overASave) {
            ASSERT_EQ(Dump(there).status, 0);  // a first start of its own
        }
        // Taken before the import replaces the save. The new folder does not exist yet, and Files
        // would throw on it.
        const auto before = overASave ? Files(there) : std::map<std::string, std::string>{};
        const auto imported = Run(there, "--import-save " + Quoted(copy));
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(Progress(Dump(there)), Progress(game));
        if (!overASave) continue;
        fs::path kept;
        for (const auto& entry : fs::directory_iterator(there))
            if (entry.path().filename().string().rfind("replaced-save-", 0) == 0) kept = entry.path();
        // Stops here when no folder has the prefix, before Files is given an empty path.
        ASSERT_FALSE(kept.empty());
        EXPECT_NE(imported.lines.at(0).find(kept.string()), std::string::npos) << "the player is told where";
        auto keptFiles = Files(kept);
        // The kept folder has this file on top of the save, so it would spoil the comparison.
        keptFiles.erase("README.txt");
        EXPECT_EQ(keptFiles, before) << "the replaced save is kept byte for byte";
    }
}

TEST_F(SaveCopyTest, ACopyThatCannotBeReadIsRefusedAndNothingChanges) {
    const fs::path data = dir.path() / "data", copy = dir.path() / "copy.mfsave";
    ASSERT_EQ(Dump(data).status, 0);
    ASSERT_EQ(Run(data, "--export-save " + Quoted(copy)).status, 0);
    const std::string good = mf::test::ReadAll(copy);
    // The ordered type keeps the keys in the file's order, so the coins are the one value that
    // differs while the stored checksum stays as it was.
    nlohmann::ordered_json changed = nlohmann::ordered_json::parse(good);
    changed["player"]["coins"] = 99999;
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not a copy", "{\"hello\": 1}", "is not a saved copy"},
        {"cut short", good.substr(0, good.size() / 2), "is not a saved copy"},
        {"a value changed", changed.dump(2), "file.checksum does not match"},
        {"missing", "", "cannot be read"},
    };
    // One snapshot serves all cases, since each must leave the folder as it found it.
    const auto before = Files(data);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bad = dir.path() / "bad.mfsave";
        // Clears the previous case's file. The "missing" case has an empty text, which writes no
        // file, and would otherwise import the one left before it.
        fs::remove(bad);
        if (!c.text.empty()) std::ofstream(bad) << c.text;
        const auto run = Run(data, "--import-save " + Quoted(bad));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing was changed"), std::string::npos) << run.err;
        // Also fails if a refused import has already set files aside in a subfolder.
        EXPECT_EQ(Files(data), before);
    }
}

}  // namespace
