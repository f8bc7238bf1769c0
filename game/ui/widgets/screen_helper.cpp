/*
 * Sorts the screen by shape and sets a canvas scaler to match.
 */
#include "game/ui/widgets/screen_helper.h"

#include <optional>

#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "game/core/run_local.h"

bool ScreenHelper::IsPad() {
    static Core::RunLocal<std::optional<bool>> cached;
    if (!cached->has_value()) {
        // 1536 by 2048 gives 0.75, a tablet; 1080 by 1920 gives 0.5625, not one. A height of zero
        // counts as not, without dividing.
        const int h = engine::Screen::height();
        *cached = h > 0 && static_cast<float>(engine::Screen::width()) / static_cast<float>(h) > 0.6f;
    }
    return **cached;
}

void ScreenHelper::HighlyAdapted(const engine::Component& component) {
    engine::CanvasScaler* scaler = component.GetComponentInParent<engine::CanvasScaler>();
    if (!scaler) {
        engine::Scene& scene = engine::SceneManager::GetActiveScene();
        // The first root with a scaler wins; the roots' children are not searched.
        for (int i = 0; i < scene.rootCount() && !scaler; ++i) scaler = scene.GetRoot(i)->GetComponent<engine::CanvasScaler>();
    }
    if (scaler) scaler->matchWidthOrHeight = IsPad() ? 1.0f : 0.0f;
}
