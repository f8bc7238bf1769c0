/*
 * Turns the safe area's bottom and top pixels into anchors, once on waking: 100 to 2300 of 2400
 * gives 0.042 and 0.958.
 */
#include "game/ui/widgets/adjust_safe_area.h"

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

void AdjustSafeArea::Awake() {
    engine::UIComponent::Awake();
    const float h = static_cast<float>(engine::Screen::height());
    if (h <= 0) return;
    const engine::Rect safe = engine::Screen::safeArea();
    if (safe.yMin() > 0 || safe.yMax() < h) rectTransform().SetAnchors({0, safe.yMin() / h}, {1, safe.yMax() / h});
}
