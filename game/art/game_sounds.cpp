/*
 * Builds the game's sounds by calculation: short effects, two jingles, a three-part battle opening
 * and two music loops. Each sound function lays tones and noise bursts onto a synth at start times
 * in seconds, and a table pairs its name with a length, a peak and a sample rate. Make looks the
 * name up and returns a deferred clip; when the clip's samples are needed, its callback runs the
 * function on a fresh synth, masters the mix and copies it out. The functions keep no state
 * between calls, but the length in the table must cover the last voice a function places.
 */
#include "game/art/game_sounds.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/log.h"
#include "game/art/sound_synth.h"

namespace Art {
namespace {

using Wave = SoundSynth::Wave;
using Env = SoundSynth::Envelope;

float Hz(int midi) {
    return SoundSynth::NoteHz(midi);
}

// --- short effects ----------------------------------------------------------------------------------------

void ButtonClick(SoundSynth& s) {
    // The two frequencies are the start and end pitch, so the click drops an octave within 60 ms.
    // Voices that pass the same pitch twice hold it steady.
    s.Tone(0, 0.06f, 1400, 700, Wave::Sine, 0.8f, {0.001f, 0.02f, 0.3f, 0.03f});
    s.Noise(0, 0.012f, 0.25f, {0.0005f, 0.004f, 0.4f, 0.006f}, 9000, 6000, 2000);
}

// A low sine falling from 190 to 60 Hz gives the blow its weight, and the noise burst over it
// gives the slap.
void Hit(SoundSynth& s) {
    s.Tone(0, 0.16f, 190, 60, Wave::Sine, 0.9f, {0.001f, 0.04f, 0.4f, 0.08f});
    s.Noise(0, 0.12f, 0.6f, {0.001f, 0.03f, 0.3f, 0.06f}, 4000, 700);
}

void Shoot(SoundSynth& s) {
    s.Noise(0, 0.2f, 0.35f, {0.01f, 0.05f, 0.5f, 0.1f}, 1500, 7000, 900);
    s.Tone(0, 0.18f, 460, 380, Wave::Triangle, 0.45f, {0.002f, 0.04f, 0.4f, 0.1f}, 0.5f, 0.4f);
}

void Explosion(SoundSynth& s) {
    // The noise lasts 0.9 s, the full length the recipe table gives this sound, so a longer tail
    // needs a longer recipe too.
    s.Noise(0, 0.9f, 0.9f, {0.002f, 0.15f, 0.45f, 0.55f}, 2400, 120);
    s.Tone(0, 0.7f, 90, 32, Wave::Sine, 0.8f, {0.002f, 0.1f, 0.5f, 0.4f});
}

// Two notes a fourth apart. The second starts at 0.07 s, 5 ms before the first ends, so no gap
// opens between them.
void Coin(SoundSynth& s) {
    s.Tone(0, 0.075f, Hz(83), Hz(83), Wave::Square, 0.35f, {0.002f, 0.02f, 0.8f, 0.01f}, 0.25f);
    s.Tone(0.07f, 0.26f, Hz(88), Hz(88), Wave::Square, 0.35f, {0.002f, 0.05f, 0.5f, 0.18f}, 0.25f);
}

void Merge(SoundSynth& s) {
    const int notes[] = {72, 76, 79, 84, 88};
    // A rising C major arpeggio whose notes overlap: each lasts 0.22 s but the next starts after
    // 0.055 s. The last one runs from 0.22 to 0.44 s, just inside the 0.45 s recipe.
    for (int i = 0; i < 5; ++i)
        s.Tone(i * 0.055f, 0.22f, Hz(notes[i]), Hz(notes[i]), Wave::Triangle, 0.5f,
               {0.003f, 0.05f, 0.5f, 0.12f});
    s.Noise(0.1f, 0.3f, 0.12f, {0.05f, 0.1f, 0.4f, 0.12f}, 12000, 9000, 6000);
}

// --- jingles ----------------------------------------------------------------------------------------------

void Victory(SoundSynth& s) {
    s.Noise(0, 0.36f, 0.25f, {0.2f, 0.05f, 0.8f, 0.08f}, 5000, 5000, 1200);  // a short drum roll
    const int run[] = {67, 72, 76, 79};
    // The run starts as the roll ends, with notes at 0.36, 0.48, 0.60 and 0.72 s.
    for (int i = 0; i < 4; ++i)
        s.Tone(0.36f + i * 0.12f, 0.11f, Hz(run[i]), Hz(run[i]), Wave::Square, 0.3f,
               {0.003f, 0.03f, 0.7f, 0.02f}, 0.25f);
    // Takes the fifth step of the run's 0.12 s grid, at 0.84 s, and ends at 1.0 s, exactly where
    // the final chord enters. Changing the run's spacing means moving this note and the chord as
    // well.
    s.Tone(0.84f, 0.16f, Hz(76), Hz(76), Wave::Square, 0.3f, {0.003f, 0.03f, 0.7f, 0.03f}, 0.25f);
    s.Tone(1.0f, 1.2f, Hz(84), Hz(84), Wave::Square, 0.32f, {0.005f, 0.1f, 0.7f, 0.5f}, 0.25f, 0.25f);
    for (int n : {60, 64, 67})
        s.Tone(1.0f, 1.2f, Hz(n), Hz(n), Wave::Triangle, 0.2f, {0.01f, 0.1f, 0.7f, 0.5f});
    s.Tone(0.36f, 0.6f, Hz(48), Hz(48), Wave::Triangle, 0.4f, {0.005f, 0.1f, 0.6f, 0.1f});
    s.Tone(1.0f, 1.2f, Hz(36), Hz(36), Wave::Triangle, 0.45f, {0.005f, 0.1f, 0.7f, 0.5f});
    s.Tone(1.0f, 0.2f, 150, 45, Wave::Sine, 0.6f, {0.002f, 0.05f, 0.3f, 0.1f});
    s.Noise(1.0f, 0.6f, 0.15f, {0.002f, 0.2f, 0.3f, 0.3f}, 11000, 8000, 5000);
}

void Defeat(SoundSynth& s) {
    const int fall[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        s.Tone(i * 0.32f, 0.3f, Hz(fall[i]), Hz(fall[i]), Wave::Square, 0.3f, {0.005f, 0.05f, 0.7f, 0.05f},
               0.5f);
    // Enters at 0.96 s, the fourth 0.32 s step, and slides down two semitones instead of holding.
    // The bass below makes the same moves 24 semitones lower.
    s.Tone(0.96f, 1.0f, Hz(64), Hz(62), Wave::Square, 0.3f, {0.005f, 0.1f, 0.7f, 0.5f}, 0.5f, 0.5f);
    const int bass[] = {43, 42, 41};
    for (int i = 0; i < 3; ++i)
        s.Tone(i * 0.32f, 0.3f, Hz(bass[i]), Hz(bass[i]), Wave::Triangle, 0.45f,
               {0.005f, 0.05f, 0.7f, 0.05f});
    s.Tone(0.96f, 1.0f, Hz(40), Hz(38), Wave::Triangle, 0.45f, {0.005f, 0.1f, 0.7f, 0.5f});
}

// The three beats of the battle's opening: the shield appears, the swords fly in, they clash.
void BattleStart0(SoundSynth& s) {
    s.Tone(0, 0.45f, 130, 42, Wave::Sine, 1.0f, {0.002f, 0.08f, 0.4f, 0.25f});
    s.Noise(0, 0.25f, 0.4f, {0.002f, 0.05f, 0.3f, 0.15f}, 1800, 300);
    s.Tone(0.02f, 0.3f, Hz(55), Hz(55), Wave::Triangle, 0.3f, {0.005f, 0.05f, 0.5f, 0.2f});
}

void BattleStart1(SoundSynth& s) {
    s.Noise(0, 0.3f, 0.6f, {0.04f, 0.08f, 0.5f, 0.15f}, 1200, 9000, 1500);
    // These frequencies are not whole multiples of one another, which makes the ring sound
    // metallic rather than like a musical note.
    for (float f : {2450.0f, 3710.0f, 5130.0f})
        s.Tone(0.12f, 0.26f, f, f * 1.01f, Wave::Sine, 0.12f, {0.002f, 0.06f, 0.3f, 0.15f});
}

void BattleStart2(SoundSynth& s) {
    // Five partials at uneven ratios, weaker as they go higher, form the clang. Only the first
    // entry spells out the pair type; the other braces take it from there.
    for (auto [f, v] :
         {std::pair{523.0f, 0.35f}, {1234.0f, 0.25f}, {1871.0f, 0.2f}, {2839.0f, 0.14f}, {4107.0f, 0.1f}})
        s.Tone(0, 0.75f, f, f * 0.995f, Wave::Sine, v, {0.001f, 0.12f, 0.25f, 0.5f});
    s.Noise(0, 0.2f, 0.5f, {0.001f, 0.04f, 0.3f, 0.12f}, 8000, 2500, 1000);
    s.Tone(0, 0.5f, 110, 40, Wave::Sine, 0.8f, {0.002f, 0.08f, 0.4f, 0.3f});
}

// --- music ------------------------------------------------------------------------------------------------

struct Song {
    float bpm;
    bool drums;  // kick and snare (hats always)
    Wave lead;
    float leadDuty;
    float leadVibrato;
    // Added to each melody note before it becomes a frequency, so 12 would raise the lead by an
    // octave without touching bass or chords.
    int leadShift;  // semitones
};

// Eight bars of a cheerful tune over I–V–vi–IV, twice; every voice ends inside its slot, so the loop ends in
// silence and starts again without a click.
void Music(SoundSynth& s, const Song& song) {
    // A beat lasts 60 / bpm seconds and an eighth is half of that: at 140 bpm about 0.214 s,
    // making a bar about 1.71 s.
    const float eighth = 30.0f / song.bpm;
    const float bar = eighth * 8;
    const int roots[] = {48, 43, 45, 41};
    // The chords are inverted so that their notes stay close together from bar to bar, while the
    // bass alone carries the roots.
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
    struct Note {
        int midi, eighths;
    };
    // One row per bar, and the lengths in each row must add up to 8 eighths. A negative midi value
    // is a rest, as at the end of the last bar.
    const std::vector<std::vector<Note>> melody = {
        {{76, 2}, {79, 2}, {84, 2}, {79, 1}, {76, 1}},          {{74, 2}, {79, 2}, {83, 2}, {81, 1}, {79, 1}},
        {{84, 2}, {83, 1}, {81, 1}, {76, 2}, {81, 2}},          {{81, 1}, {79, 1}, {77, 2}, {76, 2}, {74, 2}},
        {{76, 1}, {76, 1}, {79, 2}, {84, 2}, {88, 2}},          {{86, 2}, {83, 1}, {79, 1}, {74, 2}, {79, 2}},
        {{81, 2}, {84, 2}, {88, 1}, {86, 1}, {84, 1}, {81, 1}}, {{77, 2}, {81, 2}, {79, 3}, {-1, 1}},
    };
    const Env pluck{0.003f, 0.06f, 0.55f, 0.04f};
    for (int b = 0; b < 8; ++b) {
        const float t0 = b * bar;
        const int chord = b % 4;
        const int r = roots[chord];
        // Semitones above the root: root, octave, fifth, octave, played twice. Over root 48 that
        // gives 48, 60, 55, 60.
        const int pattern[] = {0, 12, 7, 12, 0, 12, 7, 12};
        for (int e = 0; e < 8; ++e) {
            const int n = r + pattern[e];
            s.Tone(t0 + e * eighth, eighth * 0.85f, Hz(n), Hz(n), Wave::Triangle, 0.5f, pluck);
            // Chords sound only on the off-beat eighths, between the beats.
            if (e % 2 == 1)
                for (int c : chords[chord])
                    s.Tone(t0 + e * eighth, eighth * 0.6f, Hz(c), Hz(c), Wave::Square, 0.05f,
                           {0.002f, 0.04f, 0.4f, 0.03f}, 0.125f);
            s.Noise(t0 + e * eighth, 0.035f, e % 2 ? 0.09f : 0.06f, {0.001f, 0.01f, 0.3f, 0.02f}, 12000, 9000,
                    6000);
        }
        if (song.drums) {
            // Beats count from 0 and span two eighths, hence the factor 2: beat 2 falls four
            // eighths into the bar.
            for (int beat : {0, 2}) {
                s.Tone(t0 + beat * 2 * eighth, 0.16f, 150, 45, Wave::Sine, 0.8f,
                       {0.002f, 0.05f, 0.3f, 0.08f});
            }
            for (int beat : {1, 3}) {
                s.Noise(t0 + beat * 2 * eighth, 0.14f, 0.35f, {0.001f, 0.04f, 0.3f, 0.08f}, 6000, 2500, 700);
                s.Tone(t0 + beat * 2 * eighth, 0.08f, 220, 170, Wave::Triangle, 0.2f,
                       {0.001f, 0.03f, 0.3f, 0.04f});
            }
        }
        // Restarts at every bar line, so a row of the wrong length would leave a gap or overlap
        // the next bar but not shift the bars after it.
        float at = t0;
        for (const Note& n : melody[static_cast<std::size_t>(b)]) {
            const float d = n.eighths * eighth;
            if (n.midi > 0) {
                // Rests skip the tone but still advance the time below.
                const float f = Hz(n.midi + song.leadShift);
                s.Tone(at, d * 0.9f, f, f, song.lead, 0.26f, {0.004f, 0.08f, 0.6f, 0.05f}, song.leadDuty,
                       d > eighth * 1.5f ? song.leadVibrato : 0);
            }
            at += d;
        }
    }
}

// Eight bars of eight eighths, about 13.7 s at 140 bpm. This must agree with the bar count in
// Music, or the loop would be cut short or pause before repeating.
float SongLength(const Song& song) {
    return 8 * 8 * 30.0f / song.bpm;
}

const Song kGameSong{140, true, Wave::Square, 0.25f, 0.18f, 0};
const Song kHomeSong{112, false, Wave::Triangle, 0.5f, 0.25f, 0};

struct Recipe {
    float seconds;
    // The effects fit this signature directly; Music also needs a song, so the table wraps it in
    // lambdas.
    std::function<void(SoundSynth&)> make;
    float peak = 0.85f;
    int rate = GameSounds::kSampleRate;
};

// The table is built on the first call and never changes afterwards, so references to its entries
// stay valid until the program shuts down.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"button_click", {0.07f, ButtonClick, 0.6f}},
        {"hit", {0.18f, Hit}},
        {"shoot", {0.22f, Shoot, 0.7f}},
        {"explosion", {0.9f, Explosion}},
        {"coin", {0.34f, Coin, 0.6f}},
        {"merge", {0.45f, Merge, 0.7f}},
        {"victory", {2.3f, Victory}},
        {"defeat", {2.0f, Defeat}},
        {"battle_start_0", {0.5f, BattleStart0}},
        {"battle_start_1", {0.4f, BattleStart1}},
        {"battle_start_2", {0.8f, BattleStart2}},
        {"GameBackground",
         {SongLength(kGameSong), [](SoundSynth& s) { Music(s, kGameSong); }, 0.7f, GameSounds::kMusicRate}},
        {"HomeBackground",
         {SongLength(kHomeSong), [](SoundSynth& s) { Music(s, kHomeSong); }, 0.7f, GameSounds::kMusicRate}},
    };
    return recipes;
}

}  // namespace

// Names come out in the map's sorted order, with capitals before lower case, not in the order of
// the table.
std::vector<std::string> GameSounds::Names() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes())
        names.push_back(name);
    return names;
}

// An unknown name is logged and gives a null pointer, so callers have to check the result.
std::unique_ptr<engine::AudioClip> GameSounds::Make(const std::string& name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) {
        engine::Log::Error("art: no sound named '" + name + "'");
        return nullptr;
    }
    // The deferred callback captures this reference and may run long after Make returns, which
    // works because the entry lives in the static table and not on the stack.
    const Recipe& recipe = it->second;
    // Computed when something first plays it: a run without a sound device never does, and a windowed start
    // does not wait for sounds it has not played yet.
    return engine::AudioClip::CreateDeferred(
        name, SoundSynth::SampleCount(recipe.rate, recipe.seconds), 1, recipe.rate,
        [&recipe](std::span<float> out) {
            // Uses the same rate and length as the sample count given to the clip, since the copy
            // below writes every synth sample without checking the size of the output.
            SoundSynth synth(recipe.rate, recipe.seconds);
            recipe.make(synth);
            synth.Master(recipe.peak);
            std::copy(synth.samples().begin(), synth.samples().end(), out.begin());
        });
}

}  // namespace Art
