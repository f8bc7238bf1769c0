/*
 * Runs the row of dots: OnEnable clears them and schedules a staggered start for each one, and
 * OnDisable stops the fades and dims the dots again.
 */
#include "game/ui/screen/loading.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/foundation/timer.h"

namespace {
engine::Image* Dot(engine::Transform& list, int i) { return list.GetChild(i)->gameObject().GetComponent<engine::Image>(); }
}  // namespace

void Loading::ResetDots() {
    engine::Transform* list = dotListObj.get();
    if (!list) return;
    for (int i = 0; i < list->childCount(); ++i) {
        if (engine::Image* dot = Dot(*list, i)) {
            // The fade loops without end, so it has to be killed first or it would overwrite the
            // alpha set below.
            engine::Tweens::DOKill(dot);
            dot->color.a = 0.2f;
        }
    }
}

void Loading::OnEnable() {
    ResetDots();
    engine::Transform* list = dotListObj.get();
    if (!list) return;
    for (int i = 0; i < list->childCount(); ++i) {
        engine::Ref<engine::Image> dot = Dot(*list, i);
        if (!dot) continue;
        Timer::Schedule(
            delay * static_cast<float>(i),
            [this, dot] {
                if (!dot) return;
                dot->color.a = 1;
                // With a delay of 0.1 the third dot starts after 0.2 seconds, and each fade lasts
                // 1.2 seconds.
                engine::Tweens::DOFade(*dot, 0.2f, delay * 12).SetLoops(-1, engine::LoopType::Restart);
            },
            this);
    }
}

void Loading::OnDisable() { ResetDots(); }
