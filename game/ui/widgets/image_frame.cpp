/*
 * Builds one tween sequence of callbacks and waits for each run; pausing, speed changes and
 * disabling then act on that sequence. Three sprites at 12 fps with no loop pause take 0.25 s a
 * loop.
 */
#include "game/ui/widgets/image_frame.h"

#include "engine/tween/tweens.h"

void ImageFrame::Show(int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return;
    if (engine::Image* img = image.get()) img->SetSprite(sprites[static_cast<std::size_t>(index)].get());
}

void ImageFrame::Play(std::optional<float> duration, std::optional<int> loopCount) {
    // The old sequence must end first, or two would set sprites on the same image.
    sequence_.Kill();
    const float step = duration.value_or(fps > 0 ? 1.0f / fps : 0.0f);
    sequence_ = engine::Tweens::NewSequence();
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
        // Show checks the index when the callback fires, so a list that has shrunk since leaves
        // the image as it was.
        sequence_.AppendCallback([this, i] { Show(i); });
        sequence_.AppendInterval(step);
    }
    sequence_.AppendCallback([this] { loopEvent.Invoke(); });
    sequence_.AppendInterval(loopInterval);
    sequence_.SetLoops(loopCount.value_or(loops)).SetLink(this).SetTimeScale(speed);
}

void ImageFrame::Pause() { sequence_.Pause(); }

void ImageFrame::UnPause() {
    if (sequence_.IsActive())
        sequence_.Play();
    else
        Play();
}

void ImageFrame::Reset() { Show(0); }

void ImageFrame::ChangeSpeed(float value) {
    speed = value;
    sequence_.SetTimeScale(value);
}

void ImageFrame::OnEnable() {
    if (playOnAwake) Play();
}

void ImageFrame::OnDisable() { sequence_.Kill(); }
void ImageFrame::OnDestroy() { sequence_.Kill(); }
