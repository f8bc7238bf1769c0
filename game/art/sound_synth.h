#pragma once

#include <cstdint>
#include <vector>

namespace Art {

// A tiny additive synthesiser: voices are written one after another into a mono buffer of floats.
class SoundSynth {
public:
    enum class Wave { Sine, Triangle, Square, Saw };

    // An attack–decay–sustain–release shape, in seconds; the release ends inside the note's duration, so
    // that nothing rings past it (a loop must end in silence to start again without a click).
    struct Envelope {
        float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
    };

    SoundSynth(int sampleRate, float seconds);
    // The length of the buffer of that many seconds.
    static int SampleCount(int sampleRate, float seconds);

    int sampleRate() const { return rate_; }
    std::vector<float>& samples() { return buffer_; }

    // A tone gliding exponentially from `freq` to `freqEnd`; `duty` shapes the square wave; `vibrato` is a
    // depth in semitones at 5.5 Hz.
    void Tone(float start, float duration, float freq, float freqEnd, Wave wave, float volume, Envelope env,
              float duty = 0.5f, float vibrato = 0);
    // White noise through a one-pole low-pass whose cut-off glides from `cutoff` to `cutoffEnd` (Hz), and
    // optionally a high-pass at `highpass` Hz.
    void Noise(float start, float duration, float volume, Envelope env, float cutoff, float cutoffEnd,
               float highpass = 0);
    // Scales to the given peak and rounds off anything above it softly.
    void Master(float peak);

    static float NoteHz(int midi);

private:
    float NextNoise();

    int rate_;
    std::vector<float> buffer_;
    std::uint32_t noise_ = 0x9e3779b9u;
};

}  // namespace Art
