/*
 * Builds a moment's centrepiece from two siblings, a turning ray sprite and a trophy image, and
 * hands back only the trophy's transform.
 */
#include "game/ui/dialogs/moment_trophy.h"

#include "engine/ui/image.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/rotate_animation.h"

namespace Dialogs {

engine::RectTransform* BuildMomentTrophy(engine::RectTransform* group, float y, float raysSize, float trophySize) {
    // The rays' centre sits 10 units below the trophy's: with y = 100 they are at 90.
    engine::Image* rays = UiKit::SpriteNode("Rays", group, {0.5f, 0.5f}, {0, y - 10}, {raysSize, raysSize}, "LightRays",
                                            false, engine::Color(1, 0.92f, 0.6f, 0.8f));
    rays->gameObject().AddComponent<RotateAnimation>()->speed = -25;
    engine::Image* trophy = UiKit::Plain(UiKit::Node("Trophy", group, {0.5f, 0.5f}, {0, y}, {trophySize, trophySize}),
                                         engine::Color::white());
    trophy->SetSprite("Atlas/Shared", "Trophy");
    trophy->preserveAspect = true;
    return &trophy->rectTransform();
}

}  // namespace Dialogs
