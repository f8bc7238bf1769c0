/*
 * Keeps the playback state of each audio source and mirrors it to the audio device. Play and
 * PlayOneShot give every sound a new voice id; from then on Advance compares the wanted parameters
 * with those last sent, reports the differences and moves the clocks on. Enabled sources register
 * with a per-engine system that advances them each frame, and a change of the listener's pause
 * advances them once with zero time. The source decides when a sound has ended and stops its
 * voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// What the one pair of ears hears, and the voice numbering: process-wide.
struct ListenerState {
    float volume = 1;
    bool pause = false;
    // Numbering starts at 1 because a voice_ of 0 means that a source has no voice.
    VoiceId nextVoice = 1;
};

ListenerState& Listener() {
    static ProcessLocal<ListenerState> state;
    return *state;
}

// The enabled sources of an engine, advanced at FrameEnd (after tweens may have changed their volume).
// Advancing calls no game code; the list holds still while it is walked.
class AudioSystem : public EngineService {
public:
    explicit AudioSystem(Engine& engine) {
        engine.AddSystem(EnginePhase::FrameEnd, [this] {
            const float dt = Time::unscaledDeltaTime();
            for (AudioSource* s : sources)
                s->Advance(dt);
        });
    }
    static AudioSystem& Get() { return Engine::Current().Service<AudioSystem>(); }
    std::vector<AudioSource*> sources;  // in enabling order
};

VoiceId NewVoice() {
    return Listener().nextVoice++;
}
}  // namespace

float AudioListener::volume() {
    return Listener().volume;
}
void AudioListener::SetVolume(float v) {
    Listener().volume = std::clamp(v, 0.0f, 1.0f);
}
bool AudioListener::pause() {
    return Listener().pause;
}

void AudioListener::SetPause(bool p) {
    Listener().pause = p;
    // Sources hear of it at once, not a frame later.
    if (!Engine::HasCurrent()) return;
    // A step of zero leaves the clocks where they are but still runs Sync, which passes the pause
    // on to the device.
    for (AudioSource* s : AudioSystem::Get().sources)
        s->Advance(0);
}

float AudioSource::outputVolume() const {
    if (mute) return 0.0f;
    const float v = std::clamp(volume, 0.0f, 1.0f);
    return ignoreListenerVolume ? v : v * AudioListener::volume();
}

VoiceParams AudioSource::ParamsFor(float volumeScale, bool loops) const {
    // The scale is bounded only from below: a source volume of 0.5 with a scale of 3 asks the
    // device for 1.5.
    return {outputVolume() * std::max(0.0f, volumeScale), std::clamp(pitch, 0.0f, 3.0f), loops};
}

bool AudioSource::HeldByListener() const {
    return AudioListener::pause() && !ignoreListenerPause;
}

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again returns early, so it does not interrupt playback.
    if (clip_.get() == clip) return;
    StopMain();
    clip_ = clip;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + name() + "': cannot play while disabled");
        return;
    }
    AudioClip* c = clip_.get();
    if (!c) return;
    StopMain();
    state_ = State::Playing;
    time_ = 0;
    voice_ = NewVoice();
    // What Start was given is remembered, so the next Sync stays quiet unless something has
    // changed since.
    sent_ = ParamsFor(1, loop);
    heldSent_ = HeldByListener();
    AudioDevice& device = AudioDevice::Current();
    device.Start(voice_, *c, 0, sent_);
    if (heldSent_) device.SetPaused(voice_, true);
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    // While the listener holds the source the device already has this voice paused, so only the
    // state changes.
    if (!heldSent_) AudioDevice::Current().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (!HeldByListener()) AudioDevice::Current().SetPaused(voice_, false);
    heldSent_ = HeldByListener();
}

void AudioSource::StopMain() {
    // Only the main voice ends here; one-shots go on, which lets Play restart the clip without
    // cutting them off.
    if (voice_ != 0) AudioDevice::Current().Stop(voice_);
    voice_ = 0;
    state_ = State::Stopped;
    time_ = 0;
}

void AudioSource::Stop() {
    StopMain();
    for (const OneShot& s : oneShots_)
        AudioDevice::Current().Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = clip_.get();
    // Without a clip there is no length to clamp to, so the time falls back to 0.
    time_ = c ? std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(c->length())) : 0.0;
    if (voice_ != 0) AudioDevice::Current().Seek(voice_, static_cast<float>(time_));
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource on '" + name() + "': PlayOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + name() + "': cannot play while disabled");
        return;
    }
    OneShot shot{NewVoice(), clip, volumeScale, 0, ParamsFor(volumeScale, false)};
    AudioDevice& device = AudioDevice::Current();
    device.Start(shot.voice, *clip, 0, shot.sent);
    if (HeldByListener()) device.SetPaused(shot.voice, true);
    oneShots_.push_back(std::move(shot));
}

void AudioSource::Sync() {
    AudioDevice& device = AudioDevice::Current();
    const bool held = HeldByListener();
    if (voice_ != 0) {
        const VoiceParams now = ParamsFor(1, loop);
        if (!(now == sent_)) device.SetParams(voice_, sent_ = now);
        // A voice paused by Pause stays out of this, otherwise releasing the listener's pause
        // would resume it.
        if (held != heldSent_ && state_ == State::Playing) device.SetPaused(voice_, held);
    }
    for (OneShot& s : oneShots_) {
        const VoiceParams now = ParamsFor(s.volumeScale, false);
        if (!(now == s.sent)) device.SetParams(s.voice, s.sent = now);
        if (held != heldSent_) device.SetPaused(s.voice, held);
    }
    // Stored last, since the main voice and the one-shots above both compare against the previous
    // value.
    heldSent_ = held;
}

void AudioSource::Advance(float realSeconds) {
    // Runs before the held check, so volume changes and the pause itself reach the device even
    // while time stands still.
    Sync();
    if (HeldByListener()) return;
    // With pitch 2 a frame of 0.016 s moves playback on by 0.032 s.
    const double step = static_cast<double>(std::max(0.0f, realSeconds)) * std::clamp(pitch, 0.0f, 3.0f);
    AudioDevice& device = AudioDevice::Current();

    if (state_ == State::Playing) {
        const AudioClip* c = clip_.get();
        if (!c) {
            StopMain();  // the clip was unloaded under it
        } else {
            time_ += step;
            const double length = c->length();
            if (time_ >= length) {
                // The remainder keeps the overshoot: a 2 s clip at 2.3 s goes on from 0.3 s. A
                // looping clip of zero length takes the other branch and stops, as fmod by 0 would
                // give NaN.
                if (loop && length > 0) {
                    time_ = std::fmod(time_, length);
                } else {
                    StopMain();
                }
            }
        }
    }
    // A one-shot ends when its time reaches the clip's length or its clip is gone; the device is
    // told before the entry is erased.
    std::erase_if(oneShots_, [&](OneShot& s) {
        const AudioClip* c = s.clip.get();
        s.time += step;
        if (c && s.time < c->length()) return false;
        device.Stop(s.voice);
        return true;
    });
}

void AudioSource::OnEnable() {
    AudioSystem::Get().sources.push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Voices are stopped here because a source off the list is no longer advanced, so nothing
    // would end them later.
    Stop();
    std::erase(AudioSystem::Get().sources, this);
}

}  // namespace engine
