#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;

// What a voice sounds like now: its volume already includes the source's mute and the listener's volume.
struct VoiceParams {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool operator==(const VoiceParams&) const = default;
};

// Where the audio sources' playback goes: the backend's mixer, or the null device that only records. Audio
// sources keep the model (what plays, where in the clip, paused or not) and tell the device every change;
// a device never calls back. Voice ids are never reused; a device ignores calls for voices it does not
// know (those that ended on their own, or were started on a device installed before it).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // A voice starts `clip` at `time` seconds into it.
    virtual void Start(VoiceId voice, const AudioClip& clip, float time, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Seek(VoiceId voice, float time) = 0;

    // The device in use: the null device until one is installed.
    static AudioDevice& Current();
    // Installs a device (the backend does, before anything plays); null goes back to a fresh null device.
    static void Install(std::unique_ptr<AudioDevice> device);
};

// Plays nothing; records every call (the latest 4096) and the voices now sounding, for headless runs and
// tests.
class NullAudioDevice : public AudioDevice {
public:
    enum class Kind { Start, Stop, Pause, Resume, Params, Seek };
    struct Call {
        Kind kind;
        VoiceId voice;
        std::string clip;  // Start only
        float time = 0;    // Start and Seek
        VoiceParams params;
        // "start 1 hit t=0 vol=0.5 pitch=1", "stop 1", "pause 1", "resume 1", "params 1 vol=0.25 pitch=1
        // loop", "seek 1 t=0.5".
        std::string ToString() const;
    };
    struct Voice {
        std::string clip;
        VoiceParams params;
        bool paused = false;
    };
    static constexpr std::size_t kMaxCalls = 4096;

    // The installed device when it is a null device, else null.
    static NullAudioDevice* Installed();

    void Start(VoiceId voice, const AudioClip& clip, float time, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Seek(VoiceId voice, float time) override;

    const std::deque<Call>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    const std::map<VoiceId, Voice>& voices() const { return voices_; }

private:
    void Record(Call call);
    std::deque<Call> calls_;
    std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
