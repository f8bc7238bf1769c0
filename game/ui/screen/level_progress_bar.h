#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/screen/level_node.h"

// The chapter's progress: the chapter's number, one node per level (nodes are made when first needed and
// then only hidden and reused), the next chapter's number.
class LevelProgressBar : public engine::Component {
public:
    static constexpr const char* BossTagPool = "boss_tag";

    engine::Ref<engine::Image> bossTag;
    engine::Ref<engine::Text> currentChapter;
    engine::Ref<engine::Text> nextChapter;
    // The last chapter has no next one: its bar ends at the campaign's last level, and its end badge shows
    // a trophy instead of a number, dimmed on the grey badge until the player has reached that level, then
    // on gold (the campaign complete: the last level is replayed from then on).
    engine::Ref<engine::Image> nextChapterBadge;
    engine::Ref<engine::Image> campaignTrophy;
    engine::Ref<engine::Sprite> badgeAhead, badgeComplete;
    engine::Ref<engine::RectTransform> nodeContainer;
    engine::Ref<LevelNode> levelNodeTemplate;
    LevelNode::NodeSprites nodeSprites;
    std::vector<engine::Ref<LevelNode>> levelNodes;

    void Init();
    void RegisterBossTagTemplate();
    void SetChapterNode();
    void LoadLevelNode();
    LevelNode* GetLevelNode(int index);
    void HideOverFlowerNode(int totalLevels);
    // The chapter holds the campaign's last level.
    static bool IsLastChapter(int chapter);
};
