/*
 * Turns a layout cell into an advice cell that shows one piece of advice and runs an action when
 * tapped. On finds the parts and binds the click once; Setup can then be called again for new
 * advice.
 */
#include "game/guides/fail_guide_cell.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

namespace Guides {

FailGuideCell& FailGuideCell::On(engine::GameObject& cell) {
    // Returning the existing component keeps the click from being bound twice, which would run the
    // action twice for one tap.
    if (auto* existing = cell.GetComponent<FailGuideCell>()) return *existing;
    auto* made = cell.AddComponent<FailGuideCell>();
    made->guideContext = cell.GetComponentInChildren<engine::Text>(true);
    if (engine::Transform* picture = cell.transform().Find("Icon"))
        made->icon = picture->gameObject().GetComponent<engine::Image>();
    if (auto* button = cell.GetComponent<AnimatedButton>())
        button->onClick().AddListener(made, &FailGuideCell::OnClickEvent);
    return *made;
}

const char* FailGuideCell::IconOf(FailureGuideType type) {
    switch (type) {
        case FailureGuideType::UpgradeHeroes:
            return "IconUpgrade";
        case FailureGuideType::AdjustFormation:
            return "IconExchange";
        case FailureGuideType::AcquireHeroes:
            return "IconRecruit";
    }
    // Reached only by a value outside the enum.
    return "IconStar";
}

void FailGuideCell::Setup(const FailureGuideModel& model, std::function<void()> onClick) {
    if (engine::Text* text = guideContext.get()) text->text = model.detailText;
    if (engine::Image* picture = icon.get()) picture->SetSprite(UiKit::Atlas, IconOf(model.type));
    // Replaces the previous action; the button's listener stays as it is.
    onClickEvent = std::move(onClick);
}

void FailGuideCell::OnClickEvent() {
    if (onClickEvent) onClickEvent();
}

}  // namespace Guides
