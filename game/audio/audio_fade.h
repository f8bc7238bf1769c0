/*
 * Declares a component that fades music on one source or across two, with the volumes its fades
 * aim for and the state of the running fade.
 */
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

// A two-source music fader: fades the main source, or cross-fades to a new clip on the other source.
class AudioFade : public engine::Component {
public:
    static constexpr float defaultFadeTime = 0.25f;

    // CrossFade exchanges these two references, so neither names a fixed source for the
    // component's whole life.
    engine::Ref<engine::AudioSource> mainAudio;
    engine::Ref<engine::AudioSource> auxiliaryAudio;
    // The level the main source's fades end at, and the one Stop restores.
    float soundVolume = 1;
    // The level the outgoing source falls to in a cross-fade; reaching it does not stop that
    // source.
    float auxiliaryAudioVolume = 0;
    // Read in Awake, so a later change has no effect on the source.
    bool loop = true;

    void DoFade(float time = defaultFadeTime, engine::Ease ease = engine::Ease::Linear);
    void FadeByClip(engine::AudioClip* clip, float time = defaultFadeTime, engine::Ease ease = engine::Ease::Linear);
    void FadeOnly(float time = defaultFadeTime, engine::Ease ease = engine::Ease::Linear);
    void CrossFade(engine::AudioClip* clip, float mainFadeTime = defaultFadeTime, float auxiliaryFadeTime = defaultFadeTime,
                   engine::Ease mainFadeEase = engine::Ease::Linear, engine::Ease auxiliaryFadeEase = engine::Ease::Linear);
    void PlayWithoutFade(engine::AudioClip* clip);
    void Stop();
    void StopAuxiliaryAudio();
    void Pause();
    void Resume();
    bool IsMute() const { return mainAudio && mainAudio->mute; }
    bool isFading() const { return isFading_; }

protected:
    void Awake() override;

private:
    void StopFade();
    bool isFading_ = false;
    engine::Sequence fadeSeq;
    engine::Sequence crossFadeSeq;
};
