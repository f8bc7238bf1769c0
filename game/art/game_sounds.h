#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Art {

// The game's sounds, computed sample by sample: short effects and two looping music tracks.
class GameSounds {
public:
    // Effects are computed at 44.1 kHz; the long music loops at half that, which the simple square and
    // triangle voices do not miss and which halves the time they take to compute.
    static constexpr int kSampleRate = 44100;
    static constexpr int kMusicRate = 22050;
    static std::vector<std::string> Names();
    // The sound of that name, or null (logged) for a name it does not know.
    static std::unique_ptr<engine::AudioClip> Make(const std::string& name);
};

}  // namespace Art
