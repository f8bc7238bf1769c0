/*
 * Fills the chapter bar from the player's current chapter and level. Init registers the boss tag
 * template, sets the chapter numbers and end badge, then lays out the level nodes. The nodes are
 * kept in levelNodes and reused: GetLevelNode grows the list and shows a node, and
 * HideOverFlowerNode hides those the chapter does not need.
 */
#include "game/ui/screen/level_progress_bar.h"

#include <algorithm>
#include <string>

#include "engine/core/prefab.h"
#include "game/config/progression/level_manager.h"
#include "game/config/records/chapter_config.h"
#include "game/foundation/drovane/object_pool.h"
#include "game/state/user_data_store.h"

void LevelProgressBar::Init() {
    RegisterBossTagTemplate();
    SetChapterNode();
    LoadLevelNode();
}

void LevelProgressBar::RegisterBossTagTemplate() {
    engine::Image* tag = bossTag.get();
    if (!tag) return;
    Drovane::ObjectPool<engine::Image>::AddObjectTemplate(BossTagPool, tag);
    // The registered image is only a pattern for the pool, so it is hidden in the bar itself.
    tag->gameObject().SetActive(false);
}

void LevelProgressBar::SetChapterNode() {
    const int chapter = UserDataStore::Instance()->CurrentChapter;
    const bool last = IsLastChapter(chapter);
    // Lit once the last level has been won, not merely reached.
    const bool complete = last && LevelManager::CampaignComplete();
    if (engine::Text* t = currentChapter.get()) t->text = std::to_string(chapter);
    if (engine::Text* t = nextChapter.get()) {
        t->text = std::to_string(chapter + 1);
        t->gameObject().SetActive(!last);
    }
    if (engine::Image* trophy = campaignTrophy.get()) {
        trophy->gameObject().SetActive(last);
        trophy->color = complete ? engine::Color::white() : engine::Color(0.55f, 0.52f, 0.62f, 0.9f);
    }
    if (engine::Image* badge = nextChapterBadge.get()) badge->SetSprite((complete ? badgeComplete : badgeAhead).get());
}

bool LevelProgressBar::IsLastChapter(int chapter) {
    // The last chapter is the one that holds MaxLevel; a number beyond it counts as last too.
    return chapter >= LevelManager::GetChapterByLevel(LevelManager::MaxLevel);
}

void LevelProgressBar::LoadLevelNode() {
    const ChapterData* chapter = ChapterConfig::GetChapterById(UserDataStore::Instance()->CurrentChapter);
    if (!chapter) return;
    const int first = chapter->FirstLevel();
    // A finished campaign shows every level passed, the last one (replayed from then on) too.
    const int current = LevelManager::CampaignComplete() ? LevelManager::MaxLevel + 1 : LevelManager::Instance()->CurrentLevel();
    // Levels past the campaign's last are never reached: the bar ends there.
    const int shown = std::clamp(LevelManager::MaxLevel - first + 1, 0, chapter->totalLevels);
    // If MaxLevel were 100, a chapter of 10 levels starting at 96 would show 100 - 96 + 1 = 5
    // nodes, and one starting past 100 would be clamped to none. Index i stands for level first +
    // i.
    for (int i = 0; i < shown; ++i) {
        LevelNode* node = GetLevelNode(i);
        if (!node) break;
        node->SetNodeSprite(first + i, current, nodeSprites);
        node->HandleBossTag(first + i);
    }
    HideOverFlowerNode(shown);
}

LevelNode* LevelProgressBar::GetLevelNode(int index) {
    if (index < 0) return nullptr;
    // Nodes are added until the index exists, so asking for index 4 with two nodes made creates
    // three more. Null comes back if the template or the container is missing, and LoadLevelNode
    // then stops.
    while (static_cast<int>(levelNodes.size()) <= index) {
        LevelNode* original = levelNodeTemplate.get();
        engine::RectTransform* parent = nodeContainer.get();
        if (!original || !parent) return nullptr;
        levelNodes.emplace_back(engine::Instantiate(*original, &parent->transform()));
    }
    LevelNode* node = levelNodes[static_cast<std::size_t>(index)].get();
    // A reused node may have been hidden for a shorter chapter.
    if (node) node->gameObject().SetActive(true);
    return node;
}

void LevelProgressBar::HideOverFlowerNode(int totalLevels) {
    // With 10 nodes made and 7 needed, indices 7 to 9 are hidden. A negative count is raised to 0
    // before the cast, which would otherwise turn it into a huge index and hide nothing.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, totalLevels)); i < levelNodes.size(); ++i)
        if (LevelNode* node = levelNodes[i].get()) node->gameObject().SetActive(false);
}
