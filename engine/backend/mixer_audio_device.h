#pragma once

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/backend/mixer_library.h"
#include "engine/core/object.h"

namespace engine {

// The audio sources' voices played through SDL_mixer: each voice on a mixer channel, from the clip's
// samples converted once to the device's format. The mixer has no pitch: voices play at their natural
// speed. A looping voice started part-way loops from that point.
class MixerAudioDevice : public AudioDevice {
public:
    // Opens the sound device. When there is none (no sound card, no sound server) it falls back to SDL's
    // dummy driver, which plays silently; null only when even that fails. `note` says what happened.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& note);
    ~MixerAudioDevice() override;

    void Start(VoiceId voice, const AudioClip& clip, float time, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Seek(VoiceId voice, float time) override;

    const std::string& driver() const { return driver_; }

private:
    explicit MixerAudioDevice(const MixerLibrary& mix) : mix_(mix) {}
    const MixerLibrary& mix_;
    struct Converted {
        Ref<AudioClip> clip;
        std::vector<std::uint8_t> bytes;
    };
    struct Voice {
        int channel = -1;
        std::unique_ptr<Mix_Chunk> chunk;  // points into a converted clip's bytes
        const AudioClip* clip = nullptr;
        VoiceParams params;
    };
    const std::vector<std::uint8_t>* BytesFor(const AudioClip& clip);
    void FreeFinished();
    Voice* Find(VoiceId voice);

    int frequency_ = 44100;
    std::uint16_t format_ = AUDIO_S16SYS;
    int channels_ = 2;
    std::string driver_;
    std::map<const AudioClip*, Converted> converted_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelVoice_;  // the voice that last started on each channel
};

}  // namespace engine
