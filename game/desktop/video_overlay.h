#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Desktop {

// The desktop's stand-in for a rewarded video: a full-screen overlay above every dialog and the flying
// coins, with a short animated card in the game's own art, a countdown of real time (the game's time
// stands still meanwhile) and a close control named CloseButtonName. Reaching the end runs `onReachedEnd`
// once; closing (the control, or the overlay going away any other way) runs `onClosed` once, and an early
// close runs nothing else. It blocks every touch below it.
class VideoOverlay : public engine::Component {
public:
    static constexpr const char* ObjectName = "VideoOverlay";
    static constexpr const char* CloseButtonName = "AdCloseButton";
    // Above every dialog (the highest, loading, is 60) and the flying coins (12).
    static constexpr int SortingOrder = 500;

    // Builds the overlay at the scene root and starts the countdown of `seconds`.
    static VideoOverlay* Open(float seconds, std::function<void()> onReachedEnd, std::function<void()> onClosed);

    // The close control.
    void Close();
    bool closed() const { return closed_; }
    bool reachedEnd() const { return reachedEnd_; }
    float remainingSeconds() const;

protected:
    void Update() override;
    void OnDestroy() override;
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }

private:
    void Build();
    void Animate();
    void Finish();

    float seconds_ = 5;
    float elapsed_ = 0;
    bool reachedEnd_ = false;
    bool closed_ = false;
    std::function<void()> onReachedEnd_;
    std::function<void()> onClosed_;

    engine::Ref<engine::RectTransform> card_;
    engine::Ref<engine::RectTransform> shield_;
    engine::Ref<engine::RectTransform> swordLeft_;
    engine::Ref<engine::RectTransform> swordRight_;
    engine::Ref<engine::RectTransform> coins_[3];
    engine::Ref<engine::Image> progress_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::RectTransform> closeButton_;
};

}  // namespace Desktop
