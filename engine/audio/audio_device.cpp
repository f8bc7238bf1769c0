/*
 * Holds the one installed audio device and implements the device that only keeps a log. Calls
 * reach whatever device Current returns, and a null device is created on demand so that there is
 * one to return. The null device keeps a map of sounding voices beside its log and uses the map to
 * drop calls that concern no known voice.
 */
#include "engine/audio/audio_device.h"

#include <cstdio>

#include "engine/audio/audio_clip.h"
#include "engine/core/process_state.h"

namespace engine {
namespace {
// The installed device; a fresh null device after every process reset.
std::unique_ptr<AudioDevice>& Slot() {
    static ProcessLocal<std::unique_ptr<AudioDevice>> device;
    if (!*device) *device = std::make_unique<NullAudioDevice>();
    return *device;
}

std::string Num(float v) {
    char buf[32];
    // %g drops trailing zeros, so 1 prints as "1" and 0.5 as "0.5", with at most six significant
    // digits.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    return *Slot();
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    // Assigning to the slot destroys the device that was installed before, so references from
    // Current must not be held across this call.
    Slot() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

NullAudioDevice* NullAudioDevice::Installed() {
    return dynamic_cast<NullAudioDevice*>(&AudioDevice::Current());
}

std::string NullAudioDevice::Call::ToString() const {
    const std::string id = std::to_string(voice);
    const std::string p =
        " vol=" + Num(params.volume) + " pitch=" + Num(params.pitch) + (params.loop ? " loop" : "");
    switch (kind) {
        case Kind::Start:
            return "start " + id + " " + clip + " t=" + Num(time) + p;
        case Kind::Stop:
            return "stop " + id;
        case Kind::Pause:
            return "pause " + id;
        case Kind::Resume:
            return "resume " + id;
        case Kind::Params:
            return "params " + id + p;
        case Kind::Seek:
            return "seek " + id + " t=" + Num(time);
    }
    return "?";
}

void NullAudioDevice::Record(Call call) {
    // At the cap the oldest call makes room, so the log holds the latest calls in order.
    if (calls_.size() == kMaxCalls) calls_.pop_front();
    calls_.push_back(std::move(call));
}

void NullAudioDevice::Start(VoiceId voice, const AudioClip& clip, float time, const VoiceParams& params) {
    voices_[voice] = {clip.name(), params, false};
    Record({Kind::Start, voice, clip.name(), time, params});
}

void NullAudioDevice::Stop(VoiceId voice) {
    // Erasing doubles as the lookup: a second Stop for the same voice erases nothing and leaves no
    // entry.
    if (voices_.erase(voice) == 0) return;
    Record({Kind::Stop, voice, {}, 0, {}});
}

void NullAudioDevice::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    // A repeated pause or resume changes nothing and is not logged.
    if (it == voices_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    Record({paused ? Kind::Pause : Kind::Resume, voice, {}, 0, {}});
}

void NullAudioDevice::SetParams(VoiceId voice, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.params = params;
    Record({Kind::Params, voice, {}, 0, params});
}

void NullAudioDevice::Seek(VoiceId voice, float time) {
    if (!voices_.count(voice)) return;
    Record({Kind::Seek, voice, {}, time, {}});
}

}  // namespace engine
