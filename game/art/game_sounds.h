#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Art {

// The game's sounds, computed sample by sample: short effects and two looping music tracks.
class GameSounds {
public:
    static constexpr int kSampleRate = 44100;
    static std::vector<std::string> Names();
    // The sound of that name, or null (logged) for a name it does not know.
    static std::unique_ptr<engine::AudioClip> Make(const std::string& name);
};

}  // namespace Art
