#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace engine {

// Sound as PCM samples in [−1, 1], interleaved by channel. The game synthesises its sounds; the backend plays
// the samples. A clip is an asset: whoever made it owns it (Resources, when it is registered there by
// name), sources refer to it weakly.
class AudioClip : public ScriptableObject {
public:
    // `lengthSamples` sample frames (per channel) of silence; null (logged) for a negative length, fewer than
    // one channel or a frequency below 1 Hz.
    static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // A clip whose samples `make` writes (into silence of the clip's size) when they are first read: its
    // length is known at once, and the work is done only where something plays it (never without a sound
    // device). Null as Create.
    using SampleMaker = std::function<void(std::span<float> interleaved)>;
    static std::unique_ptr<AudioClip> CreateDeferred(std::string name, int lengthSamples, int channels,
                                                     int frequency, SampleMaker make);

    int samples() const { return samples_; }  // frames per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const {
        if (make_) MakeSamples();
        return data_;
    }
    // False while the samples of a deferred clip have not been made.
    bool samplesMade() const { return !make_; }

    // Copies interleaved samples in from frame `offsetSamples`; false (nothing copied) when they do not fit
    // or are not whole frames.
    bool SetData(std::span<const float> interleaved, int offsetSamples = 0);

private:
    AudioClip(std::string name, int samples, int channels, int frequency);
    void MakeSamples() const;
    int samples_, channels_, frequency_;
    mutable std::vector<float> data_;
    mutable SampleMaker make_;
};

}  // namespace engine
