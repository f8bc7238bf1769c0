/*
 * Builds sound clips and fills their sample buffer, either at once or when it is first needed.
 * Both factories check the shape before constructing anything, so a clip has at least one channel
 * and 1 Hz, which the divisions by either number rely on. A maker held in make_ marks samples that
 * are still to be made; data() and SetData both go through MakeSamples before they touch the
 * buffer.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
// A length of 0 passes and gives an empty clip.
bool IsSound(const std::string& name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples >= 0 && channels >= 1 && frequency >= 1) return true;
    Log::Error("AudioClip '" + name + "': " + std::to_string(lengthSamples) + " samples, " +
               std::to_string(channels) + " channels at " + std::to_string(frequency) + " Hz is not a sound");
    return false;
}
}  // namespace

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : ScriptableObject(std::move(name)), samples_(samples), channels_(channels), frequency_(frequency) {}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (!IsSound(name, lengthSamples, channels, frequency)) return nullptr;
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), lengthSamples, channels, frequency));
    // Both factors are widened before multiplying, as the int product of a long clip could
    // overflow.
    clip->data_.assign(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int lengthSamples, int channels,
                                                     int frequency, SampleMaker make) {
    if (!IsSound(name, lengthSamples, channels, frequency)) return nullptr;
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), lengthSamples, channels, frequency));
    clip->make_ = std::move(make);
    if (!clip->make_) clip->MakeSamples();  // nothing to defer: silence
    return clip;
}

void AudioClip::MakeSamples() const {
    // Taken out first, so that it runs once even if it reads the clip.
    SampleMaker make = std::move(make_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
    // data() and samplesMade() test it.
    make_ = nullptr;
    data_.assign(static_cast<std::size_t>(samples_) * static_cast<std::size_t>(channels_), 0.0f);
    if (make) make(data_);
}

bool AudioClip::SetData(std::span<const float> interleaved, int offsetSamples) {
    if (make_) MakeSamples();  // the samples it does not overwrite stay as they would have been made
    const std::size_t ch = static_cast<std::size_t>(channels_);
    // With 2 channels and 100 frames the buffer holds 200 floats: 20 floats at frame 90 end at 200
    // and fit, at frame 91 they would end at 202 and are refused.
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
