#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

// A flip-book on an interface image: each sprite in turn for 1/fps seconds, then the loop event and a
// pause of `loopInterval`, `loops` times (−1: without end).
class ImageFrame : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    std::vector<engine::Ref<engine::Sprite>> sprites;
    float fps = 12;
    int loops = -1;
    float loopInterval = 0;
    bool playOnAwake = true;

    // Starts again from the first sprite; `duration` is the time per sprite (default 1 / fps).
    void Play(std::optional<float> duration = {}, std::optional<int> loops = {});
    void Pause();
    // Resumes where it paused; starts anew when nothing is playing.
    void UnPause();
    // Shows the first sprite.
    void Reset();
    void ChangeSpeed(float value);
    void ResetSpeed() { ChangeSpeed(1); }
    void AddLoopListener(engine::Delegate<void()> listener) { loopEvent.Add(std::move(listener)); }
    void RemoveLoopListener(const engine::Delegate<void()>& listener) { loopEvent.Remove(listener); }
    const engine::Sequence& sequence() const { return sequence_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(int index);
    engine::Event<> loopEvent;
    engine::Sequence sequence_;
    float speed = 1;
};
