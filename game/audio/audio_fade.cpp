/*
 * Fades music by tweening source volumes, with one sequence for single fades and another for
 * cross-fades. Every new fade first goes through StopFade, so two fades do not pull at the same
 * volume. A cross-fade swaps the two source references, after which the other methods act on the
 * newly started source.
 */
#include "game/audio/audio_fade.h"

#include <utility>

#include "engine/tween/tweens.h"

void AudioFade::Awake() {
    if (mainAudio) {
        mainAudio->ignoreListenerPause = true;
        mainAudio->ignoreListenerVolume = true;
        mainAudio->loop = loop;
    }
}

// The flag is cleared by hand because otherwise only a fade's completion callback clears it.
void AudioFade::StopFade() {
    fadeSeq.Kill();
    crossFadeSeq.Kill();
    isFading_ = false;
}

// Starts from the current volume and ends at soundVolume, so callers wanting a rise from silence
// set the volume to 0 first.
void AudioFade::DoFade(float time, engine::Ease ease) {
    StopFade();
    fadeSeq = engine::Tweens::NewSequence().SetLink(this);
    crossFadeSeq = engine::Tweens::NewSequence().SetLink(this);
    if (!mainAudio) return;
    isFading_ = true;
    fadeSeq.Append(engine::Tweens::DOVolume(*mainAudio, soundVolume, time).SetEase(ease))
        .OnComplete([this] { isFading_ = false; });
}

void AudioFade::FadeByClip(engine::AudioClip* clip, float time, engine::Ease ease) {
    StopFade();
    // Needs a clip already on the main source; without one the new clip is not set, though any
    // running fade has been stopped.
    if (!mainAudio || !mainAudio->clip()) return;
    mainAudio->SetClip(clip);
    mainAudio->volume = 0;
    mainAudio->Play();
    DoFade(time, ease);
}

void AudioFade::FadeOnly(float time, engine::Ease ease) {
    if (mainAudio && mainAudio->clip()) DoFade(time, ease);
}

void AudioFade::CrossFade(engine::AudioClip* clip, float mainFadeTime, float auxiliaryFadeTime, engine::Ease mainFadeEase,
                          engine::Ease auxiliaryFadeEase) {
    if (!mainAudio || !auxiliaryAudio) return;
    StopFade();
    isFading_ = true;
    fadeSeq = engine::Tweens::NewSequence().SetLink(this);
    crossFadeSeq = engine::Tweens::NewSequence().SetLink(this);
    auxiliaryAudio->volume = mainAudio->volume;
    // From here mainAudio is the incoming source and auxiliaryAudio the outgoing one, which plays
    // on while its volume falls.
    std::swap(mainAudio, auxiliaryAudio);
    mainAudio->SetClip(clip);
    mainAudio->volume = 0;
    mainAudio->Play();
    // The sequence's ease is set twice; the second one is the one that applies.
    crossFadeSeq.Append(engine::Tweens::DOVolume(*mainAudio, soundVolume, mainFadeTime))
        .Join(engine::Tweens::DOVolume(*auxiliaryAudio, auxiliaryAudioVolume, auxiliaryFadeTime))
        .SetEase(mainFadeEase)
        .SetEase(auxiliaryFadeEase)
        .OnComplete([this] { isFading_ = false; });
}

void AudioFade::PlayWithoutFade(engine::AudioClip* clip) {
    if (!mainAudio) return;
    mainAudio->SetClip(clip);
    mainAudio->volume = soundVolume;
    mainAudio->Play();
}

void AudioFade::Stop() {
    // The fade must end before the volume is restored, or its tween would overwrite soundVolume.
    StopFade();
    if (!mainAudio) return;
    mainAudio->Stop();
    mainAudio->volume = soundVolume;
}

void AudioFade::StopAuxiliaryAudio() {
    if (!auxiliaryAudio) return;
    auxiliaryAudio->Stop();
    auxiliaryAudio->volume = 0;
}

void AudioFade::Pause() {
    if (mainAudio) mainAudio->Pause();
}

void AudioFade::Resume() {
    if (mainAudio) mainAudio->UnPause();
}
