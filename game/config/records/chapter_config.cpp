/*
 * Keeps the ordered chapter list from which level and chapter numbers are converted into each
 * other by adding up level counts. Looking up a chapter by id can extend the list, while finding a
 * chapter by level only reads it.
 */
#include "game/config/records/chapter_config.h"

#include "game/core/run_local.h"

namespace {
// The running sums are 5, 10, 20, 30, 40, 50 and 60, so these chapters cover levels 1 to 60.
std::vector<std::unique_ptr<ChapterData>> BuiltInChapters() {
    std::vector<std::unique_ptr<ChapterData>> list;
    list.push_back(std::make_unique<ChapterData>(1, 5, "PlainOfWar"));
    list.push_back(std::make_unique<ChapterData>(2, 5, "PlainOfWar"));
    list.push_back(std::make_unique<ChapterData>(3, 10, "PlainOfWar"));
    list.push_back(std::make_unique<ChapterData>(4, 10, "FrostGarden"));
    list.push_back(std::make_unique<ChapterData>(5, 10, "FrostGarden"));
    list.push_back(std::make_unique<ChapterData>(6, 10, "Desert"));
    list.push_back(std::make_unique<ChapterData>(7, 10, "Desert"));
    return list;
}
}  // namespace

int ChapterData::FirstLevel() const {
    return ChapterConfig::CalculateFirstLevelByChapter(id);
}

std::vector<std::unique_ptr<ChapterData>>& ChapterConfig::chapters() {
    // Auto-created chapters join the list, so a restart in the same process must forget them.
    static Core::RunLocal<std::vector<std::unique_ptr<ChapterData>>> list;
    if (list->empty()) *list = BuiltInChapters();
    return *list;
}

ChapterData* ChapterConfig::GetChapterById(int chapter) {
    for (auto& c : chapters())
        if (c->id == chapter) return c.get();
    return ConfigOverFlowerAutoCreateChapter(chapter);
}

// Appends without looking for an existing id, so GetChapterById calls it only after its search has
// failed.
ChapterData* ChapterConfig::ConfigOverFlowerAutoCreateChapter(int chapter) {
    auto& list = chapters();
    list.push_back(std::make_unique<ChapterData>(chapter, 15, "PlainOfWar"));
    return list.back().get();
}

// Any chapter missing below the requested one is created on the way: chapter 9 adds chapter 8 and
// gives 1 + 60 + 15 = 76. Chapter 1 or less gives 1.
int ChapterConfig::CalculateFirstLevelByChapter(int chapter) {
    int first = 1;
    for (int c = 1; c < chapter; ++c)
        first += GetChapterById(c)->totalLevels;
    return first;
}

int ChapterConfig::GetChapterByLevel(int level) {
    const auto& list = chapters();
    int sum = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        sum += list[i]->totalLevels;
        // Level 11 passes the sums 5 and 10 and stops at 20, which is chapter 3.
        if (sum >= level) return static_cast<int>(i) + 1;
    }
    return static_cast<int>(list.size()) + 1;
}
