/*
 * Assembles the button from kit parts and then hands the view id and both icons to the
 * RewardVideoAdButton it returns, which shares the yellow button's object.
 */
#include "game/ui/reward_video_layout.h"

#include "engine/core/game_object.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"
#include "game/ui/widgets/reward_video_ad_button.h"
#include "game/ui/widgets/rotate_animation.h"

RewardVideoAdButton* BuildRewardVideoButton(const std::string& name, engine::RectTransform* parent,
                                            engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                            AdViewId viewId, const std::string& labelKey,
                                            const std::string& labelFallback) {
    AnimatedButton* button = UiKit::Button(name, parent, anchor, position, size, "ButtonYellow");
    engine::RectTransform* rt = &button->rectTransform();
    // Measured from the button's centre: a width of 500 gives -250 + 90 = -160, so the icon stays
    // 90 units inside the left edge at any width.
    const float iconX = -size.x / 2 + 90;
    engine::Image* play = UiKit::SpriteNode("Icon", rt, {0.5f, 0.5f}, {iconX, 8}, {100, 100}, "IconVideo");
    engine::Image* spinner = UiKit::SpriteNode("Loading", rt, {0.5f, 0.5f}, {iconX, 8}, {84, 84}, "Spinner");
    spinner->gameObject().AddComponent<RotateAnimation>()->speed = -270;
    UiKit::LocalizedLabel(UiKit::Node("Label", rt, {0.5f, 0.5f}, {50, 8}, {size.x - 160, size.y - 50}), labelKey,
                          labelFallback, 64);
    auto* video = button->gameObject().AddComponent<RewardVideoAdButton>();
    // The icon and the spinner overlap and neither is hidden here, so the component needs both to
    // show one at a time.
    video->adViewId = viewId;
    video->playIcon = play;
    video->loading = spinner;
    return video;
}
