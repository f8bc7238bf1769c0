/*
 * Pins down how chapters and levels map onto each other: seven built-in chapters covering levels 1
 * to 60, then further chapters of fifteen levels made on request. Lookups can lengthen the chapter
 * list, so the exact counts depend on which ids were asked for before them.
 */
#include <gtest/gtest.h>

#include "game/config/records/chapter_config.h"
#include "tests/support/engine_fixture.h"

namespace {

class ChapterConfigTest : public mf::test::EngineTest {};

TEST_F(ChapterConfigTest, BuiltInChaptersAndTheirFirstLevels) {
    const int firstLevels[] = {1, 6, 11, 21, 31, 41, 51};
    const char* arenas[] = {"PlainOfWar",  "PlainOfWar", "PlainOfWar", "FrostGarden",
                            "FrostGarden", "Desert",     "Desert"};
    for (int id = 1; id <= 7; ++id) {
        const ChapterData* c = ChapterConfig::GetChapterById(id);
        EXPECT_EQ(c->id, id);
        EXPECT_EQ(c->FirstLevel(), firstLevels[id - 1]);
        EXPECT_EQ(c->arenaName, arenas[id - 1]);
    }
    EXPECT_EQ(ChapterConfig::chapters().size(), 7u);
}

TEST_F(ChapterConfigTest, ChaptersBeyondTheListAreMadeOnceWithFifteenLevels) {
    ChapterData* eighth = ChapterConfig::GetChapterById(8);
    EXPECT_EQ(eighth->totalLevels, 15);
    EXPECT_EQ(eighth->arenaName, "PlainOfWar");
    EXPECT_EQ(ChapterConfig::GetChapterById(8), eighth);
    EXPECT_EQ(ChapterConfig::chapters().size(), 8u);
    // Ids below 1 also miss the list, and each adds a chapter instead of returning null: 8 + 2 =
    // 10.
    for (int odd : {0, -3})
        EXPECT_EQ(ChapterConfig::GetChapterById(odd)->totalLevels, 15);
    EXPECT_EQ(ChapterConfig::chapters().size(), 10u);
}

TEST_F(ChapterConfigTest, LevelsAndChaptersConvert) {
    EXPECT_EQ(ChapterConfig::CalculateFirstLevelByChapter(9),
              76);  // 60 built-in levels, then 15 for chapter 8
    struct Case {
        int level, chapter;
    };
    // The pairs sit on both sides of chapter borders: 5 ends chapter 1 and 6 opens chapter 2,
    // while 61 lies past the built-in levels.
    for (auto [level, chapter] : {Case{1, 1}, Case{5, 1}, Case{6, 2}, Case{10, 2}, Case{11, 3}, Case{55, 7},
                                  Case{60, 7}, Case{61, 8}}) {
        EXPECT_EQ(ChapterConfig::GetChapterByLevel(level), chapter) << "level " << level;
    }
}

}  // namespace
