/*
 * Checks that a player's progress survives being written as text and read back, and that text
 * which is damaged, out of range or impossible to have earned is refused. Most cases start from
 * one valid campaign, alter it and read it against one small game description. Edits to the
 * written JSON leave the stored checksum as it was, while edits to the object before writing get a
 * matching one, so the two refusal tests reach different checks. Refusals are matched by how the
 * error text begins.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/state/save_copy.h"

namespace {

SaveCopy::Game ThisGame() {
    SaveCopy::Game game;
    // Pairs of kind and tier. Kind 2 is of the second tier, where a level 1 stack counts as 8
    // recruits instead of 1. A kind absent here, such as 999, is refused.
    game.soldierTiers = {{1, 1}, {21, 1}, {31, 1}, {2, 2}};
    // The upper bound for a copy's level: 56 is the first value refused.
    game.lastLevel = 55;
    return game;
}

SaveCopy Played() {
    SaveCopy copy;
    copy.level = 12;
    copy.chapter = 3;
    copy.coins = 345;
    // Each stack is kind, level and position; 15 is the last cell of the board.
    copy.stacks = {{1, 3, 0}, {21, 1, 5}, {31, 2, 15}};
    // A quarter is exact in binary, which keeps the equality check after the trip through text
    // free of rounding.
    copy.idleRemain = 0.25f;
    copy.idleClaim = 1767225600;
    // More than the 7 recruits these stacks took, which is accepted; only a smaller number than
    // the army needs is refused.
    copy.recruits = 30;
    copy.recruitInit = false;
    return copy;
}

TEST(SaveCopyTest, ACopyReadsBackAsItWasWritten) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "a finished campaign" : "a campaign under way");
        SaveCopy played = Played();
        played.campaignComplete = finished;
        std::string error;
        const auto back = SaveCopy::FromText(played.ToText(), ThisGame(), error);
        // Must be an ASSERT: it leaves the test before an empty result is dereferenced.
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, played);
        // A copy of a campaign under way is written as copies were before the mark existed, so that those
        // still check and read.
        EXPECT_EQ(played.ToText().find("campaign_complete") != std::string::npos, finished);
    }
}

TEST(SaveCopyTest, EveryValueIsCheckedAndTheRefusalNamesItsField) {
    using json = nlohmann::ordered_json;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*spoil)(json&);
        const char* field;  // the start of the error
    };
    const Case cases[] = {
        {"another format", [](json& f) { f["format"] = "other"; }, "the file is not a saved copy"},
        {"a later version", [](json& f) { f["version"] = 2; }, "file.version"},
        {"no player", [](json& f) { f.erase("player"); }, "file.player is missing"},
        {"level 0", [](json& f) { f["player"]["level"] = 0; }, "player.level"},
        {"level past the last", [](json& f) { f["player"]["level"] = 56; }, "player.level"},
        {"a chapter that does not hold the level", [](json& f) { f["player"]["chapter"] = 1; }, "player.chapter"},
        {"negative coins", [](json& f) { f["player"]["coins"] = -1; }, "player.coins"},
        {"coins past any integer", [](json& f) { f["player"]["coins"] = 1e300; }, "player.coins"},
        {"a fraction of a coin", [](json& f) { f["player"]["coins"] = 2.5; }, "player.coins"},
        {"coins as text", [](json& f) { f["player"]["coins"] = "many"; }, "player.coins"},
        {"more stacks than cells", [](json& f) {
             // 3 + 14 = 17 stacks for 16 cells. The added ones also share cell 0, so the expected
             // message relies on the count being checked before the cells.
             for (int i = 0; i < 14; ++i) f["stacks"].push_back(f["stacks"][0]);
         }, "stacks must be"},
        {"a kind this game lacks", [](json& f) { f["stacks"][1]["kind"] = 999; }, "stacks[1].kind"},
        {"level 4", [](json& f) { f["stacks"][0]["lv"] = 4; }, "stacks[0].lv"},
        {"a cell past the board", [](json& f) { f["stacks"][2]["position"] = 16; }, "stacks[2].position"},
        {"two stacks on one cell", [](json& f) { f["stacks"][1]["position"] = 0; }, "stacks[1].position"},
        {"a whole idle coin left", [](json& f) { f["idle"]["coinRemain"] = 1.0; }, "idle.coinRemain"},
        {"a claim before time began", [](json& f) { f["idle"]["lastClaimTimestamp"] = -5; }, "idle.lastClaimTimestamp"},
        {"negative recruits", [](json& f) { f["progress"]["total_recruit_num"] = -1; }, "progress.total_recruit_num"},
        {"a flag as text", [](json& f) { f["progress"]["recruit_init"] = "no"; }, "progress.recruit_init"},
        {"a value changed after writing", [](json& f) { f["player"]["coins"] = 999999; }, "file.checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json file = json::parse(Played().ToText());
        // The checksum is now stale in every case, so the field errors expected above appear only
        // while fields are checked before the checksum. The last case keeps its value in range to
        // reach the checksum itself.
        c.spoil(file);
        std::string error;
        EXPECT_FALSE(SaveCopy::FromText(file.dump(), ThisGame(), error));
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind(c.field, 0), 0u) << error;
    }
    std::string error;
    // Unparsable text has to come back as a refusal with a message, not as an exception.
    EXPECT_FALSE(SaveCopy::FromText("not json at all", ThisGame(), error));
    EXPECT_FALSE(error.empty());
}

// Copies whose every value is in range and whose checksum is right, but which no game could have made.
TEST(SaveCopyTest, ACopyThatBreaksTheSavesOwnRulesIsRefusedWithTheRuleNamed) {
    struct Case {
        const char* name;
        void (*spoil)(SaveCopy&);
        const char* field;  // the start of the error
        const char* rule;   // part of it
    };
    const Case cases[] = {
        {"an army of 199 recruits for none made",
         [](SaveCopy& c) {
             c.recruits = 0;
             // A second-tier stack at level 3 counts 8 * 4 = 32, and six make 192; kind 1 at
             // levels 3, 2 and 1 adds 4 + 2 + 1, giving 199.
             c.stacks = {{2, 3, 0}, {2, 3, 1}, {2, 3, 2}, {2, 3, 3}, {2, 3, 4}, {2, 3, 5}, {1, 3, 6}, {1, 2, 7}, {1, 1, 8}};
         },
         "progress.total_recruit_num", "took 199 recruits"},
        {"one recruit more in the army than were made", [](SaveCopy& c) { c.recruits = 6; },
         "progress.total_recruit_num", "each merge joins two equal stacks"},
        {"an ascended stack worth eight recruits for seven",
         [](SaveCopy& c) {
             c.stacks = {{2, 1, 0}};
             c.recruits = 7;
         },
         "progress.total_recruit_num", "took 8 recruits"},
        {"an army before the starting recruits", [](SaveCopy& c) { c.recruitInit = true; }, "progress.recruit_init",
         "starting recruits were never given"},
        {"two stacks on one cell", [](SaveCopy& c) { c.stacks[1].position = c.stacks[0].position; },
         "stacks[1].position", "holds another stack"},
        {"a chapter that does not hold the level", [](SaveCopy& c) { c.chapter = 1; }, "player.chapter",
         "does not hold level 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveCopy copy = Played();
        copy.recruits = 7;  // exactly what its army took: 4 + 1 + 2
        // Runs after the line above so that a case can replace the 7 with its own number.
        c.spoil(copy);
        std::string error;
        EXPECT_FALSE(SaveCopy::FromText(copy.ToText(), ThisGame(), error));
        EXPECT_EQ(error.rfind(c.field, 0), 0u) << error;
        EXPECT_NE(error.find(c.rule), std::string::npos) << error;
    }
    // The bound is inclusive: 7 made for 7 taken passes, where 6 was refused.
    SaveCopy exact = Played();
    exact.recruits = 7;
    std::string error;
    EXPECT_TRUE(SaveCopy::FromText(exact.ToText(), ThisGame(), error)) << "an army worth what was made: " << error;
    // The default values of a copy must themselves pass every check, with no stacks added.
    SaveCopy fresh;
    EXPECT_TRUE(SaveCopy::FromText(fresh.ToText(), ThisGame(), error)) << "a first start's copy: " << error;
}

}  // namespace
