#pragma once

#include <functional>
#include <map>
#include <memory>

#include "game/config/records/level_data.h"
#include "game/core/singleton.h"

// Level layouts and the player's way through levels and chapters. Levels are numbered from 1 across all
// chapters; a won level moves the player on, up to level 55, which is then replayed.
class LevelManager : public Core::Singleton<LevelManager> {
public:
    static constexpr int MaxLevel = 55;

    // The player record's current level and chapter.
    int CurrentLevel() const;
    int CurrentChapter() const;

    std::shared_ptr<LevelData> GetCurrentLevel();
    // The layout from "Levels/<level>", loaded once and shared. Null for a missing resource, and for a
    // malformed one (logged with the level's number); the answer is kept until the chapter changes.
    std::shared_ptr<LevelData> GetLevelData(int level);

    static int CalculateFirstLevelByChapter(int chapter);
    static int GetChapterByLevel(int level);
    // The current level's number within its chapter.
    int GetLevelByChapter() const;

    // After a won level: the next level (at most 55), and the next chapter when the level left this one.
    void MoveToNextLevel();
    // The last level has been won once: the campaign is finished (stored with the player's progress, so it
    // goes with the action that marks it).
    static bool CampaignComplete();
    static void MarkCampaignComplete();
    bool ChapterComplete() const;
    void MoveToNextChapter();
    // The developer jump: pays the rewards of every level before `level` (with the extra share), then
    // moves there, ignoring the level cap.
    void JumpLevelAndGetAllRewards(int level, float extraRewardPercent);


    std::map<int, std::shared_ptr<LevelData>> chapterLevelData;

private:
    friend class Core::Singleton<LevelManager>;
    LevelManager() = default;
};
