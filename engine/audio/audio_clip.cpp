#include "engine/audio/audio_clip.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : ScriptableObject(std::move(name)),
      samples_(samples),
      channels_(channels),
      frequency_(frequency),
      data_(static_cast<std::size_t>(samples) * static_cast<std::size_t>(channels), 0.0f) {}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (lengthSamples < 0 || channels < 1 || frequency < 1) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(lengthSamples) + " samples, " +
                   std::to_string(channels) + " channels at " + std::to_string(frequency) +
                   " Hz is not a sound");
        return nullptr;
    }
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency));
}

bool AudioClip::SetData(std::span<const float> interleaved, int offsetSamples) {
    const std::size_t ch = static_cast<std::size_t>(channels_);
    if (offsetSamples < 0 || interleaved.size() % ch != 0 ||
        static_cast<std::size_t>(offsetSamples) * ch + interleaved.size() > data_.size()) {
        Log::Error("AudioClip '" + name() + "': " + std::to_string(interleaved.size()) +
                   " samples at frame " + std::to_string(offsetSamples) + " do not fit");
        return false;
    }
    std::copy(interleaved.begin(), interleaved.end(),
              data_.begin() + static_cast<std::ptrdiff_t>(offsetSamples * ch));
    return true;
}

}  // namespace engine
