/*
 * Moves the player through levels and chapters and hands out level layouts. The current level and
 * chapter are read from UserDataStore on every call, so the only state held here is the layout
 * cache. A win stores the new level first, then tests that level against the chapter's end to
 * decide whether the chapter advances too. Both the normal chapter change and the developer jump
 * empty the cache.
 */
#include "game/config/progression/level_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/config/db/json_object_serializer.h"
#include "game/config/progression/all_rewards_calculator.h"
#include "game/config/records/chapter_config.h"
#include "game/core/services.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/prefs/progress_keys.h"
#include "game/state/user_data_store.h"

int LevelManager::CurrentLevel() const {
    return UserDataStore::Instance()->CurrentLevel;
}
int LevelManager::CurrentChapter() const {
    return UserDataStore::Instance()->CurrentChapter;
}

std::shared_ptr<LevelData> LevelManager::GetCurrentLevel() {
    return GetLevelData(CurrentLevel());
}

std::shared_ptr<LevelData> LevelManager::GetLevelData(int level) {
    if (auto it = chapterLevelData.find(level); it != chapterLevelData.end()) return it->second;
    std::shared_ptr<LevelData> data;
    const std::string path = "Levels/" + std::to_string(level);
    try {
        data = JsonObjectSerializer::ParseJsonFromRes<LevelData>(path);
        if (!data) engine::Log::Warning("level " + std::to_string(level) + " has no layout (" + path + ")");
    } catch (const JsonException& e) {
        engine::Log::Error("the layout of level " + std::to_string(level) + " is malformed: " + e.what());
    }
    // Null is stored too, so a missing or malformed layout is parsed and logged once, not on every
    // request.
    chapterLevelData[level] = data;
    return data;
}

int LevelManager::CalculateFirstLevelByChapter(int chapter) {
    return ChapterConfig::CalculateFirstLevelByChapter(chapter);
}

int LevelManager::GetChapterByLevel(int level) {
    return ChapterConfig::GetChapterByLevel(level);
}

int LevelManager::GetLevelByChapter() const {
    // If the chapter starts at level 16, level 17 gives 17 - 16 + 1 = 2.
    return CurrentLevel() - CalculateFirstLevelByChapter(CurrentChapter()) + 1;
}

bool LevelManager::CampaignComplete() { return KVStorage::GetInt(ProgressKeys::CampaignComplete) != 0; }

void LevelManager::MarkCampaignComplete() { KVStorage::SetInt(ProgressKeys::CampaignComplete, 1); }

void LevelManager::MoveToNextLevel() {
    // Level 54 moves to 55, and 55 stays at 55.
    UserDataStore::Instance()->MoveLevelTo(std::min(CurrentLevel() + 1, MaxLevel));
    if (ChapterComplete()) MoveToNextChapter();
}

bool LevelManager::ChapterComplete() const {
    const ChapterData* chapter = ChapterConfig::GetChapterById(CurrentChapter());
    // The bound is the next chapter's first level: with first level 16 and 15 levels, 30 is still
    // inside and 31 is past the end.
    return CurrentLevel() >= chapter->FirstLevel() + chapter->totalLevels;
}

void LevelManager::MoveToNextChapter() {
    // Callers still holding a layout's shared_ptr keep it alive.
    chapterLevelData.clear();
    UserDataStore::Instance()->MoveChapterTo(CurrentChapter() + 1);
}

void LevelManager::JumpLevelAndGetAllRewards(int level, float extraRewardPercent) {
    AllRewardsCalculator* calculator = Core::Services::Get<AllRewardsCalculator>();
    // Checked before the record is touched, so a throw here leaves coins, level and chapter
    // unchanged.
    if (!calculator) throw std::logic_error("no rewards calculation is provided for the level jump");
    // The target level itself is not paid: a jump to 10 pays levels 1 to 9.
    int coins = calculator->AllRewardsAtLevel(level - 1, extraRewardPercent);
    UserDataStore* record = UserDataStore::Instance();
    record->AddCoins(coins, VirtualEarnOrigin::None);
    record->MoveLevelTo(level);
    chapterLevelData.clear();
    record->MoveChapterTo(GetChapterByLevel(level));
}
