#include "game/config/progression/level_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/config/db/json_object_serializer.h"
#include "game/config/records/chapter_config.h"
#include "game/state/user_data_store.h"

namespace {
// Wiring installed by the economy's code; not state, so it is not reset.
LevelManager::AllRewardsCalculator& Calculator() {
    static LevelManager::AllRewardsCalculator calculator;
    return calculator;
}
}  // namespace

void LevelManager::SetAllRewardsCalculator(AllRewardsCalculator calculator) {
    Calculator() = std::move(calculator);
}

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
    return CurrentLevel() - CalculateFirstLevelByChapter(CurrentChapter()) + 1;
}

void LevelManager::MoveToNextLevel() {
    UserDataStore::Instance()->MoveLevelTo(std::min(CurrentLevel() + 1, MaxLevel));
    if (ChapterComplete()) MoveToNextChapter();
}

bool LevelManager::ChapterComplete() const {
    const ChapterData* chapter = ChapterConfig::GetChapterById(CurrentChapter());
    return CurrentLevel() >= chapter->FirstLevel() + chapter->totalLevels;
}

void LevelManager::MoveToNextChapter() {
    chapterLevelData.clear();
    UserDataStore::Instance()->MoveChapterTo(CurrentChapter() + 1);
}

void LevelManager::JumpLevelAndGetAllRewards(int level, float extraRewardPercent) {
    if (!Calculator()) throw std::logic_error("no rewards calculation is installed for the level jump");
    int coins = Calculator()(level - 1, extraRewardPercent);
    UserDataStore* record = UserDataStore::Instance();
    record->AddCoins(coins, VirtualEarnOrigin::None);
    record->MoveLevelTo(level);
    chapterLevelData.clear();
    record->MoveChapterTo(GetChapterByLevel(level));
}
