/*
 * Builds a sound as a single channel of float samples, starting from silence. Tone and Noise add
 * their output to what is already in the buffer, so sounds can overlap, while noise bursts draw on
 * one shared generator state. The sum may exceed the wanted range, so Master belongs at the end,
 * where it brings the loudest sample close to the requested peak.
 */
#include "game/art/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace Art {
namespace {
constexpr double kTwoPi = 6.283185307179586;
}

SoundSynth::SoundSynth(int sampleRate, float seconds)
    : rate_(sampleRate), buffer_(static_cast<std::size_t>(SampleCount(sampleRate, seconds)), 0.0f) {}

int SoundSynth::SampleCount(int sampleRate, float seconds) {
    return static_cast<int>(std::lround(seconds * sampleRate));
}

float SoundSynth::NoteHz(int midi) {
    // Note 69 gives 440 Hz and 12 notes double it: 81 gives 880 Hz, 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

namespace {
// sin(2π·phase) for a phase in [0, 1): folded into a quarter wave and a short series; about −76 dB of
// error, far below what the ear hears in a game sound, and several times faster than std::sin.
inline float SinOfPhase(double phase) {
    float x = static_cast<float>(phase < 0.5 ? phase : phase - 1) * 6.2831853f;  // [-π, π)
    // For example, phase 0.4 gives 2.513, which is folded to 0.628; both have the sine 0.588, and
    // the short series is accurate in this smaller range.
    if (x > 1.5707963f)
        x = 3.1415927f - x;
    else if (x < -1.5707963f)
        x = -3.1415927f - x;
    const float x2 = x * x;
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42)));
}

// The envelope of one note, stepped sample by sample without divisions.
class EnvelopeCursor {
public:
    EnvelopeCursor(const SoundSynth::Envelope& env, long count, int rate) : count_(count) {
        attack_ = std::max(1L, std::lround(env.attack * rate));
        decay_ = std::max(1L, std::lround(env.decay * rate));
        // The minimum of one sample keeps the divisions below defined. Release is capped at half
        // the note: with 1000 samples and 800 asked for, it takes 500 and starts at 500.
        release_ = std::max(1L, std::min(std::lround(env.release * rate), count / 2));
        releaseStart_ = count - release_;
        sustain_ = env.sustain;
        invAttack_ = 1.0f / static_cast<float>(attack_);
        decaySlope_ = (1 - sustain_) / static_cast<float>(decay_);
        invRelease_ = 1.0f / static_cast<float>(release_);
    }
    float At(long i) const {
        float level;
        if (i < attack_)
            level = static_cast<float>(i) * invAttack_;
        else if (i < attack_ + decay_)
            level = 1 - decaySlope_ * static_cast<float>(i - attack_);
        else
            level = sustain_;
        // Release scales whatever level applies at that moment, so a note too short for its attack
        // or decay still fades without a jump.
        if (i >= releaseStart_) level *= static_cast<float>(count_ - i) * invRelease_;
        return level;
    }

private:
    long count_, attack_, decay_, release_, releaseStart_;
    float sustain_, invAttack_, decaySlope_, invRelease_;
};
}  // namespace

float SoundSynth::NextNoise() {
    // The state must not be zero, as shifts and xors would keep it zero.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void SoundSynth::Tone(float start, float duration, float freq, float freqEnd, Wave wave, float volume,
                      Envelope env, float duty, float vibrato) {
    const long first = std::lround(start * rate_);
    const long count = std::lround(duration * rate_);
    if (count <= 0 || freq <= 0) return;
    const EnvelopeCursor envelope(env, count, rate_);
    // the glide multiplies the frequency by the same factor every sample
    const double step = freqEnd > 0 ? std::pow(static_cast<double>(freqEnd) / freq, 1.0 / count) : 1.0;
    const float invRate = 1.0f / static_cast<float>(rate_);
    // increment is in cycles per sample and holds the glide alone; vibrato is applied to a copy,
    // so it does not build up from sample to sample.
    double increment = static_cast<double>(freq) / rate_, phase = 0, wobble = 1;
    for (long i = 0; i < count; ++i, increment *= step) {
        const long at = first + i;
        // Samples before the buffer are skipped while the glide and envelope keep their timing;
        // those past the end are cut off.
        if (at < 0) continue;
        if (at >= static_cast<long>(buffer_.size())) break;
        double inc = increment;
        if (vibrato > 0) {
            // depth in semitones, eased in over the first quarter second; 2^x ~ 1 + x ln 2 for small x
            if (i % 64 == 0) {
                const float t = static_cast<float>(i) * invRate;
                const double lfo = std::sin(kTwoPi * 5.5 * t) * std::min(1.0f, t * 4);
                wobble = 1 + vibrato / 12.0 * lfo * 0.6931471805599453;
            }
            inc *= wobble;
        }
        phase += inc;
        // Removing whole cycles keeps phase in [0, 1), which SinOfPhase and the other waves rely
        // on.
        if (phase >= 1) phase -= std::floor(phase);
        float v = 0;
        switch (wave) {
            case Wave::Sine:
                v = SinOfPhase(phase);
                break;
            case Wave::Triangle:
                v = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
                break;
            case Wave::Square:
                v = phase < duty ? 1.0f : -1.0f;
                break;
            case Wave::Saw:
                v = static_cast<float>(2 * phase - 1);
                break;
        }
        buffer_[static_cast<std::size_t>(at)] += v * volume * envelope.At(i);
    }
}

void SoundSynth::Noise(float start, float duration, float volume, Envelope env, float cutoff, float cutoffEnd,
                       float highpass) {
    const long first = std::lround(start * rate_);
    const long count = std::lround(duration * rate_);
    if (count <= 0 || cutoff <= 0 || cutoffEnd <= 0) return;
    const EnvelopeCursor envelope(env, count, rate_);
    float low = 0, lowForHigh = 0, a = 0, gain = 0;
    const float hpA = highpass > 0 ? 1 - std::exp(static_cast<float>(-kTwoPi) * highpass / rate_) : 0;
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (at < 0) continue;
        if (at >= static_cast<long>(buffer_.size())) break;
        // The cut-off glides by ratio, not by difference: from 8000 to 500 it is 2000 halfway.
        if (i % 32 == 0) {  // the cut-off moves slowly: refresh the filter now and then
            const float fc =
                cutoff * std::pow(cutoffEnd / cutoff, static_cast<float>(i) / static_cast<float>(count));
            a = 1 - std::exp(static_cast<float>(-kTwoPi) * fc / rate_);
            // keeps the loudness of the noise independent of its cut-off (about 0.5 RMS)
            gain = std::sqrt((2 - a) / a * 3) * 0.5f;
        }
        low += a * (NextNoise() - low);
        float v = low * gain;
        if (highpass > 0) {
            // Subtracting a second low-pass of the signal leaves the part above highpass.
            lowForHigh += hpA * (v - lowForHigh);
            v -= lowForHigh;
        }
        buffer_[static_cast<std::size_t>(at)] += v * volume * envelope.At(i);
    }
}

void SoundSynth::Master(float peak) {
    float most = 0;
    for (float v : buffer_)
        most = std::max(most, std::fabs(v));
    // A silent buffer has no peak to scale and would cause a division by zero.
    if (most <= 0) return;
    const float gain = peak / most;
    for (float& v : buffer_) {
        const float x = v * gain;
        // gentle knee above 80 % of the peak
        const float knee = peak * 0.8f;
        // Scaling puts the loudest sample at peak, and the knee then bends it to about 0.952 of
        // peak, since 0.8 + 0.2 * tanh(1) = 0.952. Samples up to the knee stay linear, and the
        // curve joins there with the same slope.
        if (std::fabs(x) <= knee)
            v = x;
        else
            v = std::copysign(knee + (peak - knee) * std::tanh((std::fabs(x) - knee) / (peak - knee)), x);
    }
}

}  // namespace Art
