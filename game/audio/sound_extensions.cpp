/*
 * Starts or quiets a source by tweening its volume, returning the tween so that the caller can
 * adjust or stop it.
 */
#include "game/audio/sound_extensions.h"

#include "engine/tween/tweens.h"

engine::Tweener SoundExtensions::PlayWithFadeIn(engine::AudioSource& source, engine::AudioClip* clip, float volume,
                                                float duration) {
    source.SetClip(clip);
    return PlayWithFadeIn(source, volume, duration);
}

engine::Tweener SoundExtensions::PlayWithFadeIn(engine::AudioSource& source, float volume, float duration) {
    // Silenced before it starts, so no sound is heard at the old volume.
    source.volume = 0;
    source.Play();
    return engine::Tweens::DOVolume(source, volume, duration);
}

engine::Tweener SoundExtensions::StopWithFadeOut(engine::AudioSource& source, float volume, float duration) {
    return engine::Tweens::DOVolume(source, volume, duration);
}
