#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"

// Volume fades on any audio source (tweens on scaled game time, bound to the source).
struct SoundExtensions {
    // The source takes `clip`, starts, and its volume rises from 0 to `volume` over `duration` seconds.
    static engine::Tweener PlayWithFadeIn(engine::AudioSource& source, engine::AudioClip* clip, float volume = 1,
                                          float duration = 3);
    static engine::Tweener PlayWithFadeIn(engine::AudioSource& source, float volume = 1, float duration = 3);
    // The volume falls from its current value to `volume`; the source keeps playing.
    static engine::Tweener StopWithFadeOut(engine::AudioSource& source, float volume = 0, float duration = 3);
};
