/*
 * Dresses one node of the chapter bar for a level: a sprite for its place relative to the current
 * level, and a tag borrowed from a shared pool if it is a boss level. The bar reuses its nodes, so
 * each step starts from whatever the last level left behind.
 */
#include "game/ui/screen/level_node.h"

#include "game/config/progression/level_manager.h"
#include "game/foundation/drovane/object_pool.h"
#include "game/ui/screen/level_progress_bar.h"

void LevelNode::Setup(int nodeLevel, int currentLevel, const NodeSprites& nodeSprites) {
    SetNodeSprite(nodeLevel, currentLevel, nodeSprites);
    HandleBossTag(nodeLevel);
}

void LevelNode::SetNodeSprite(int nodeLevel, int currentLevel, const NodeSprites& nodeSprites) {
    engine::Image* img = nodeImage.get();
    if (!img) return;
    // With current level 7, level 6 gives 0, level 7 gives 1 and level 8 gives 2.
    const int index = nodeLevel < currentLevel ? 0 : nodeLevel == currentLevel ? 1 : 2;
    img->SetSprite(nodeSprites[static_cast<std::size_t>(index)].get());
    img->SetNativeSize();
}

bool LevelNode::CheckIsBossLevel(int nodeLevel) {
    std::shared_ptr<LevelData> level = LevelManager::Instance()->GetLevelData(nodeLevel);
    return level && level->IsBossLevel();
}

void LevelNode::HandleBossTag(int nodeLevel) {
    const bool boss = CheckIsBossLevel(nodeLevel);
    // Acts only when the level and the tag disagree, so repeated calls neither take a second tag
    // nor return one twice.
    if (boss && !bossTag) CreateBossTag();
    if (!boss && bossTag) RecycleBossTag();
}

void LevelNode::CreateBossTag() {
    engine::Image* tag = nullptr;
    // If the pool yields nothing, bossTag stays empty and the next HandleBossTag tries again.
    if (!Drovane::ObjectPool<engine::Image>::TryPopObject(LevelProgressBar::BossTagPool, tag, &transform())) return;
    tag->transform().SetLocalPosition({0, 50, 0});
    tag->transform().SetLocalScale(engine::Vector3::one());
    bossTag = tag;
}

void LevelNode::RecycleBossTag() {
    Drovane::ObjectPool<engine::Image>::PushObject(LevelProgressBar::BossTagPool, bossTag.get());
    bossTag = nullptr;
}
