/*
 * Looks up sounds by clip name and plays them on two sources, one for music and one for effects.
 * An effect is dropped when its option is off, whereas music is started muted, so that a later
 * option change only has to lift the mute. Volume is handled apart from muting: fades and the
 * pause-time lowering change the volume and leave the mute flag alone.
 */
#include "game/audio/audio_controller.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/core/player_prefs.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_constants.h"
#include "game/audio/sound_extensions.h"
#include "game/state/prefs/game_options.h"

// On a miss `info` is reset to an empty entry, so nothing of the caller's earlier value remains.
bool AudioController::TryGetCacheAudioClip(const std::string& name, SoundInfo& info) const {
    const SoundInfo* found = GetAudioClip(name);
    if (!found) {
        info = {};
        return false;
    }
    info = *found;
    return true;
}

// The result points into soundInfos, so it must not be kept across a change to that vector.
// Entries without a clip are skipped.
const AudioController::SoundInfo* AudioController::GetAudioClip(const std::string& name) const {
    for (const SoundInfo& s : soundInfos)
        if (s.audioClip && s.audioClip->name() == name) return &s;
    return nullptr;
}

void AudioController::PlaySound(engine::AudioSource& source, engine::AudioClip* clip, float volume) {
    if (clip) source.PlayOneShot(clip, volume);
}

// An unknown name plays nothing and reports nothing.
void AudioController::PlaySound(const std::string& name) {
    if (!GameOptions::Instance()->IsSoundEffectsOn() || !soundEffect) return;
    if (const SoundInfo* info = GetAudioClip(name)) PlaySound(*soundEffect, info->audioClip.get(), info->clipVolume);
}

void AudioController::MuteBackgroundMusic(bool muted) {
    if (backgroundMusic && backgroundMusic->mute != muted) backgroundMusic->mute = muted;
}

// Plays whatever clip the source already holds; the fade takes it from silence to volume 1 in 3
// seconds.
void AudioController::PlayDefaultBackgroundMusic(bool isFadeIn) {
    if (!backgroundMusic) return;
    MuteBackgroundMusic(!GameOptions::Instance()->IsMusicOn());
    if (isFadeIn) {
        SoundExtensions::PlayWithFadeIn(*backgroundMusic, 1, 3);
    } else {
        backgroundMusic->Play();
    }
}

void AudioController::PlayBackgroundMusic(const std::string& name, bool isFadeIn) {
    if (const SoundInfo* info = GetAudioClip(name)) PlayBackgroundMusic(info->audioClip.get(), info->clipVolume, isFadeIn);
}

void AudioController::PlayBackgroundMusic(engine::AudioClip* clip, float soundValue, bool isFadeIn) {
    if (!backgroundMusic) return;
    MuteBackgroundMusic(!GameOptions::Instance()->IsMusicOn());
    // The fading path sets the clip and starts it even if that clip is already playing.
    if (isFadeIn) {
        SoundExtensions::PlayWithFadeIn(*backgroundMusic, clip, soundValue, 3);
        return;
    }
    backgroundMusic->volume = soundValue;
    // Without a fade, asking for the current clip changes only its volume, so the track does not
    // start over.
    if (backgroundMusic->clip() != clip) {
        backgroundMusic->SetClip(clip);
        backgroundMusic->Play();
    }
}

void AudioController::StopBackgroundMusic() { PauseBackgroundMusic(); }

void AudioController::PauseBackgroundMusic() {
    if (backgroundMusic) backgroundMusic->Pause();
}

void AudioController::ResumeBackgroundMusic() {
    // With the music option off, paused music stays paused rather than running on muted.
    if (!GameOptions::Instance()->IsMusicOn()) return;
    if (backgroundMusic) {
        backgroundMusic->Play();
    } else {
        PlayBackgroundMusic(SoundConstants::GameBGM, true);
    }
}

void AudioController::BackgroundMusicFadeDown() {
    if (backgroundMusic) SoundExtensions::StopWithFadeOut(*backgroundMusic, 0, 3);
}

void AudioController::LowerBackgroundMusic(bool lowered) {
    engine::AudioSource* music = backgroundMusic.get();
    if (!music) return;
    // A fade-in on game time would stand still under the pause and then fight the way back.
    engine::Tweens::DOKill(music);
    // Lowering is immediate and never raises the volume: 0.8 drops to 0.3, but 0.2 stays 0.2. The
    // way back takes 0.4 seconds.
    if (lowered)
        music->volume = std::min(music->volume, LoweredMusicVolume);
    else
        engine::Tweens::DOVolume(*music, 1.0f, 0.4f).SetUpdate(true);
}

void AudioController::ApplyMusicOption() { MuteBackgroundMusic(!GameOptions::Instance()->IsMusicOn()); }

// Acts on the listener, hence on music as well as effects, except for sources that ignore its
// volume, as AudioFade's main source does.
void AudioController::MuteSound(bool muted) { engine::AudioListener::SetVolume(muted ? 0.0f : 1.0f); }

void AudioController::PauseSoundEffect() {
    if (soundEffect) soundEffect->Pause();
}

// Besides stopping the source, this writes 0 to the stored effects option, so it reaches further
// than PauseSoundEffect.
void AudioController::StopSoundEffect() {
    if (soundEffect) soundEffect->Stop();
    engine::PlayerPrefs::SetInt(GameOptions::SfxOptionKey, 0);
}
