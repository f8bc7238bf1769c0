#pragma once

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

// One level of the chapter bar: passed, current or to come, with a boss marker over a boss level.
class LevelNode : public engine::Component {
public:
    static constexpr const char* Template = "UI/LevelNode";
    using NodeSprites = std::array<engine::Ref<engine::Sprite>, 3>;

    engine::Ref<engine::Image> nodeImage;
    engine::Ref<engine::Image> bossTag;

    void Setup(int nodeLevel, int currentLevel, const NodeSprites& nodeSprites);
    void SetNodeSprite(int nodeLevel, int currentLevel, const NodeSprites& nodeSprites);
    void HandleBossTag(int nodeLevel);
    static bool CheckIsBossLevel(int nodeLevel);
    void CreateBossTag();
    void RecycleBossTag();
};
