#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/core/mono_singleton.h"

// The game's one music track and its named sound effects, under the player's music and sound options
// (read each time music starts and each time an effect is asked for).
class AudioController : public Core::MonoSingleton<AudioController> {
public:
    struct SoundInfo {
        engine::Ref<engine::AudioClip> audioClip;  // its name is the sound's name
        float clipVolume = 1;
    };

    // Set by the template that holds the controller.
    engine::Ref<engine::AudioSource> backgroundMusic;
    engine::Ref<engine::AudioSource> soundEffect;
    std::vector<SoundInfo> soundInfos;

    // The first entry whose clip has this name.
    bool TryGetCacheAudioClip(const std::string& name, SoundInfo& info) const;
    const SoundInfo* GetAudioClip(const std::string& name) const;

    void PlaySound(const std::string& name);
    void PlayDefaultBackgroundMusic(bool isFadeIn = true);
    void PlayBackgroundMusic(const std::string& name, bool isFadeIn = true);
    void PlayBackgroundMusic(engine::AudioClip* clip, float soundValue, bool isFadeIn = true);
    void MuteBackgroundMusic(bool muted);
    void StopBackgroundMusic();
    void PauseBackgroundMusic();
    void ResumeBackgroundMusic();
    void BackgroundMusicFadeDown();
    // The music quieter while the game is paused, and back to full volume after; on real time, since a
    // paused game's time stands still.
    static constexpr float LoweredMusicVolume = 0.3f;
    void LowerBackgroundMusic(bool lowered);
    // A change of the music option made by the player takes effect at once, on music already playing.
    void ApplyMusicOption();
    void MuteSound(bool muted);
    void PauseSoundEffect();
    void StopSoundEffect();
    void CheckAsset() {}

private:
    static void PlaySound(engine::AudioSource& source, engine::AudioClip* clip, float volume);
};
