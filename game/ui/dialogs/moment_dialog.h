#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/dialogs/dialog.h"

namespace Dialogs {

// A moment after a finished chapter or campaign: its context's `onClosed` (the way home) runs once,
// however it closes (a tap, a back request, its own end, a close of every dialog).
template <class T>
class MomentDialog : public ContextDialog<T> {
public:
    using Dialog::Close;
    void Close(Action onComplete, bool isCloseAnim) override {
        const bool first = !closed_;
        closed_ = true;
        Dialog::Close(std::move(onComplete), isCloseAnim);
        if (first && this->dialogContext.onClosed) this->dialogContext.onClosed();
    }

protected:
    // The entrance, on real time so that the game's speed does not change it: the trophy pops in, then
    // each of `items` one after another (`itemSeconds` each, OutBack with `overshoot`).
    engine::Sequence PopIn(engine::RectTransform* trophy, const std::vector<engine::Ref<engine::RectTransform>>& items,
                           float itemSeconds, float overshoot) {
        engine::Sequence moment = engine::Tweens::NewSequence();
        if (trophy) {
            trophy->transform().SetLocalScale({0, 0, 1});
            moment.Append(engine::Tweens::DOScale(trophy->transform(), 1.0f, 0.45f).SetEase(engine::Ease::OutBack));
        }
        for (const auto& item : items) {
            if (!item) continue;
            item->transform().SetLocalScale({0, 0, 1});
            moment.Append(engine::Tweens::DOScale(item->transform(), 1.0f, itemSeconds).SetEase(engine::Ease::OutBack, overshoot));
        }
        moment.SetUpdate(true).SetLink(this);
        return moment;
    }

private:
    bool closed_ = false;
};

}  // namespace Dialogs
