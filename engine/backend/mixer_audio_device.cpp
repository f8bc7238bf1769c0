/*
 * Plays voices on SDL_mixer channels, falling back to a silent driver when no device opens. Start
 * converts a clip to the device's format, or takes the bytes kept from an earlier conversion, and
 * hands the mixer a chunk pointing into them. The bytes and the chunk must therefore outlive
 * playback, which is why channels are halted before their voices are erased. voices_ maps a voice
 * to its channel and channelVoice_ maps back; Find trusts a channel only when the two agree.
 * Finished voices and unused conversions are cleared at the next Start.
 */
#include "engine/backend/mixer_audio_device.h"
#include "engine/backend/window_host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/backend/backend.h"
#include "engine/backend/mixer_library.h"
#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int kChannels = 32;

// Whether a sound server or a sound card could be there. Without either, asking ALSA for its default
// device only fills standard error with its complaints before failing, so the silent driver is used at once.
bool MaySoundDeviceExist() {
    // A driver or server named in the environment counts as a device, so Open's early switch to
    // the dummy driver never overrides that choice.
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(run);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    return false;
}

bool OpenMixer(const MixerLibrary& mix) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Asks for 44100 Hz, 16-bit stereo in buffers of 1024 frames, about 23 ms each. On failure the
    // audio subsystem is shut again, so a second attempt starts afresh and can pick up a changed
    // driver.
    if (mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& note) {
    std::string error;
    const MixerLibrary* library = MixerLibrary::Get(error);
    if (!library) {
        note = "no sound (" + error + ")";
        return nullptr;
    }
    const MixerLibrary& mix = *library;
    if (!MaySoundDeviceExist()) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!OpenMixer(mix)) {
        // Kept now, because the second attempt can replace SDL's error text.
        const std::string why = Mix_GetError();
        // No usable device: the dummy driver keeps the mixer (and the game's timing of sounds) alive in
        // silence.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!OpenMixer(mix)) {
            note = "no sound (" + why + "; the silent driver failed too: " + Mix_GetError() + ")";
            return nullptr;
        }
        note = "no sound device (" + why + "); playing silently";
    }
    std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice(mix));
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with other values than those asked for. Conversion and seeking
    // work from what is reported here; if the query fails, the members' defaults stand.
    if (mix.QuerySpec(&freq, &format, &channels) != 0) {
        d->frequency_ = freq;
        d->format_ = format;
        d->channels_ = channels;
    }
    if (const char* name = SDL_GetCurrentAudioDriver()) d->driver_ = name;
    mix.AllocateChannels(kChannels);
    d->channelVoice_.assign(kChannels, 0);
    return d;
}

std::unique_ptr<AudioDevice> host::OpenMixerAudio(std::string& note) {
    return MixerAudioDevice::Open(note);
}

// Halting every channel comes first: the mixer's thread reads the chunks that clearing voices_
// frees. The converted bytes go later still, with the members.
MixerAudioDevice::~MixerAudioDevice() {
    mix_.HaltChannel(-1);
    voices_.clear();
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::vector<std::uint8_t>* MixerAudioDevice::BytesFor(const AudioClip& clip) {
    auto it = converted_.find(&clip);
    // The address alone is not enough, since a new clip can be allocated where a destroyed one
    // was; the reference must still lead to this clip.
    if (it != converted_.end() && it->second.clip.get() == &clip) return &it->second.bytes;
    if (it != converted_.end()) converted_.erase(it);

    // Resample (linearly) to the device rate and map the channels: mono to both sides, more than two to the
    // first two.
    const int inCh = clip.channels();
    const int inFrames = clip.samples();
    const auto& in = clip.data();
    // Input frames per output frame. A 22050 Hz clip on a 44100 Hz device gives 0.5, so 1000
    // frames become 2000, and output frame 3 lies at 1.5, halfway between input frames 1 and 2.
    const double step = static_cast<double>(clip.frequency()) / frequency_;
    const auto outFrames = static_cast<std::size_t>(std::floor(inFrames / step));
    const bool f32 = format_ == AUDIO_F32SYS;
    const std::size_t sampleBytes = f32 ? 4 : 2;
    Converted c;
    c.clip = const_cast<AudioClip*>(&clip);
    c.bytes.resize(outFrames * static_cast<std::size_t>(channels_) * sampleBytes);
    auto sample = [&](int frame, int ch) {
        // Clamping lets the interpolation ask for the frame after the last one, which then repeats
        // the last.
        frame = std::clamp(frame, 0, std::max(0, inFrames - 1));
        ch = std::min(ch, inCh - 1);
        return in.empty() ? 0.0f
                          : in[static_cast<std::size_t>(frame) * static_cast<std::size_t>(inCh) +
                               static_cast<std::size_t>(ch)];
    };
    std::uint8_t* out = c.bytes.data();
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * step;
        const int i = static_cast<int>(pos);
        const float t = static_cast<float>(pos - i);
        for (int ch = 0; ch < channels_; ++ch) {
            float v;
            // A mono device gets the average of the clip's first two channels, so neither side is
            // lost.
            if (channels_ == 1 && inCh > 1) {
                v = 0.5f * ((sample(i, 0) + (sample(i + 1, 0) - sample(i, 0)) * t) +
                            (sample(i, 1) + (sample(i + 1, 1) - sample(i, 1)) * t));
            } else {
                const float a = sample(i, ch), b = sample(i + 1, ch);
                v = a + (b - a) * t;
            }
            // Keeps samples beyond full scale from wrapping round in 16 bits: 1.2 becomes 1.0 and
            // is stored as 32767.
            v = std::clamp(v, -1.0f, 1.0f);
            if (f32) {
                std::memcpy(out, &v, 4);
            } else {
                const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
                std::memcpy(out, &s, 2);
            }
            out += sampleBytes;
        }
    }
    // Map nodes stay put as other clips are added, so chunks can keep pointing into these bytes.
    return &(converted_[&clip] = std::move(c)).bytes;
}

void MixerAudioDevice::FreeFinished() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        const int ch = it->second.channel;
        // A channel that has since been given to another voice means this one has ended, even
        // though the channel is playing.
        const bool mine = ch >= 0 && channelVoice_[static_cast<std::size_t>(ch)] == it->first;
        if (!mine || (!mix_.Playing(ch) && !mix_.Paused(ch)))
            it = voices_.erase(it);
        else
            ++it;
    }
    // Converted clips whose clip is gone and that no voice plays.
    for (auto it = converted_.begin(); it != converted_.end();) {
        // Runs after the finished voices are erased, so a dead clip's bytes can go in the same
        // pass as its last voice.
        const bool used = std::any_of(voices_.begin(), voices_.end(),
                                      [&](const auto& v) { return v.second.clip == it->first; });
        if (!it->second.clip && !used)
            it = converted_.erase(it);
        else
            ++it;
    }
}

MixerAudioDevice::Voice* MixerAudioDevice::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const int ch = it->second.channel;
    // If voice 5 ended on channel 3 and voice 9 then started there, Stop(5) must not silence 9.
    if (ch < 0 || channelVoice_[static_cast<std::size_t>(ch)] != voice) return nullptr;
    return &it->second;
}

void MixerAudioDevice::Start(VoiceId voice, const AudioClip& clip, float time, const VoiceParams& params) {
    FreeFinished();
    const std::vector<std::uint8_t>* bytes = BytesFor(clip);
    if (!bytes || bytes->empty()) return;
    const std::size_t frameBytes = static_cast<std::size_t>(channels_) * (format_ == AUDIO_F32SYS ? 4 : 2);
    // Counted in whole frames, so playback never begins between two channels. On 44100 Hz 16-bit
    // stereo, 0.5 s is frame 22050, byte 88200; a time at or past the end starts from the
    // beginning.
    std::size_t offset =
        static_cast<std::size_t>(std::max(0.0f, time) * static_cast<float>(frequency_)) * frameBytes;
    if (offset >= bytes->size()) offset = 0;
    auto chunk = std::make_unique<Mix_Chunk>();
    chunk->allocated = 0;  // the bytes belong to the converted clip
    chunk->abuf = const_cast<Uint8*>(bytes->data() + offset);
    chunk->alen = static_cast<Uint32>(bytes->size() - offset);
    chunk->volume = MIX_MAX_VOLUME;
    // The first -1 takes any free channel, the last sets no time limit; a loop count of -1 repeats
    // for ever and 0 plays once.
    const int ch = mix_.PlayChannelTimed(-1, chunk.get(), params.loop ? -1 : 0, -1);
    // Nothing has been recorded yet, so later calls for this voice find nothing and do nothing.
    if (ch < 0 || ch >= kChannels) {
        Log::Debug("audio: no free channel for '" + clip.name() + "'");
        return;
    }
    mix_.Volume(ch, static_cast<int>(std::lround(std::clamp(params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    channelVoice_[static_cast<std::size_t>(ch)] = voice;
    Voice v;
    v.channel = ch;
    // Moving the pointer leaves the chunk at the address the mixer already holds.
    v.chunk = std::move(chunk);
    v.clip = &clip;
    v.params = params;
    voices_[voice] = std::move(v);
}

void MixerAudioDevice::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) mix_.HaltChannel(v->channel);
    // Erased even when Find refuses it, which clears the entry of a voice that has lost its
    // channel.
    voices_.erase(voice);
}

void MixerAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) {
        if (paused)
            mix_.Pause(v->channel);
        else
            mix_.Resume(v->channel);
    }
}

void MixerAudioDevice::SetParams(VoiceId voice, const VoiceParams& params) {
    if (Voice* v = Find(voice)) {
        mix_.Volume(v->channel,
                   static_cast<int>(std::lround(std::clamp(params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        v->params = params;
    }
}

void MixerAudioDevice::Seek(VoiceId voice, float time) {
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    const AudioClip* clip = v->clip;
    auto conv = converted_.find(clip);
    if (conv == converted_.end() || !conv->second.clip) return;  // the clip is gone; the voice plays out
    // Copied along with the paused state, because erasing the voice below leaves v dangling.
    const VoiceParams params = v->params;
    const bool paused = mix_.Paused(v->channel) != 0;
    mix_.HaltChannel(v->channel);
    voices_.erase(voice);
    Start(voice, *clip, time, params);
    // Start always begins playing, so a paused voice has to be paused again.
    if (paused) SetPaused(voice, true);
}

}  // namespace engine
