#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace engine {

// Plays a clip (and any number of overlapping one-shots) through the audio device. The playback model lives
// here: the engine advances every enabled source once per frame (at FrameEnd, after tweens may have changed
// its volume) by the unscaled frame time times its pitch, so audio ignores the game's time scale. A clip that
// does not loop stops at its end; changed volume, pitch, mute or loop reach the device in the same frame.
class AudioSource : public Component {
public:
    float volume = 1;  // 0..1 (clamped when used)
    float pitch = 1;   // 0..3 (clamped when used); 0 holds the playback
    bool mute = false;
    bool loop = false;
    // Plays the clip whenever the source becomes active and enabled.
    bool playOnAwake = false;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;

    AudioClip* clip() const { return clip_.get(); }
    // A new clip stops what was playing.
    void SetClip(AudioClip* clip);

    // From the start of the clip (a playing clip restarts). Nothing without a clip; a disabled source refuses
    // (logged).
    void Play();
    // Holds the clip where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots; the time goes back to 0.
    void Stop();
    // Plays `clip` once over whatever else plays, at volume × volumeScale; it does not touch the main clip.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);

    // The main clip plays (also while the listener is paused); false when stopped or paused.
    bool isPlaying() const { return state_ == State::Playing; }
    // Seconds into the main clip.
    float time() const { return static_cast<float>(time_); }
    // Moves within the main clip (clamped to it).
    void SetTime(float seconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
    // The volume the device gets: 0 when muted, else volume × the listener's volume (unless ignored).
    float outputVolume() const;

    // Moves playback on by `realSeconds` and brings the device up to date: what the engine does every frame.
    void Advance(float realSeconds);

protected:
    unsigned FrameHooks() const override { return FrameHook::None; }
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        VoiceId voice;
        Ref<AudioClip> clip;
        float volumeScale;
        double time;
        VoiceParams sent;
    };
    VoiceParams ParamsFor(float volumeScale, bool loops) const;
    bool HeldByListener() const;
    void StopMain();
    void Sync();

    Ref<AudioClip> clip_;
    State state_ = State::Stopped;
    double time_ = 0;
    VoiceId voice_ = 0;  // 0: no voice
    VoiceParams sent_;
    bool heldSent_ = false;  // the device was told the listener holds this source
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
