#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One chapter: a run of levels played in one arena.
class ChapterData {
public:
    ChapterData(int id, int totalLevels, std::string arenaName)
        : id(id), totalLevels(totalLevels), arenaName(std::move(arenaName)) {}

    std::int32_t id;
    std::int32_t totalLevels;
    std::string arenaName;

    // The number of the chapter's first level.
    int FirstLevel() const;
};

// The built-in chapter list. Chapters beyond it come into being on their first lookup, with 15 levels on
// the first arena, so every chapter number has a chapter.
class ChapterConfig {
public:
    // The list, built on first use; the objects stay where they are for the process.
    static std::vector<std::unique_ptr<ChapterData>>& chapters();

    static ChapterData* GetChapterById(int chapter);
    static ChapterData* ConfigOverFlowerAutoCreateChapter(int chapter);

    // 1 plus the levels of chapters 1 to chapter - 1 (chapters beyond the list count with 15 levels).
    static int CalculateFirstLevelByChapter(int chapter);
    // The 1-based position of the first chapter at which the running sum of levels reaches `level`; past
    // the list, the number of chapters plus 1.
    static int GetChapterByLevel(int level);
};
