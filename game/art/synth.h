// A small synthesizer for the game's sounds: pitched notes built from sine partials, filtered noise,
// and the last step that turns a float mix into a 16-bit clip at a chosen level.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/rng.h"

namespace game::art::synth {

/// A float sound being built: full scale is 1.0.
struct Mix {
    Mix(int rate, double seconds, bool loops = false);

    int sampleRate;
    /// True for a loop: whatever runs past the end continues from the start, so the end joins the start.
    bool wraps;
    std::vector<float> samples;
};

/// One sine partial of a note.
struct Partial {
    float ratio = 1.0f;       ///< frequency as a multiple of the note's frequency (need not be whole)
    float amplitude = 1.0f;   ///< relative to the note's amplitude
    float decayScale = 1.0f;  ///< how many times faster than the note's decay this partial fades
};

/// A pitched note: partials under an attack, an exponential decay and a release.
struct Note {
    double start = 0.0;         ///< seconds into the mix
    double length = 0.2;        ///< seconds from the start of the attack to the end of the release
    float frequency = 440.0f;   ///< Hz at the start
    float endFrequency = 0.0f;  ///< Hz at the end, reached by an even glide in pitch; 0 keeps `frequency`
    float amplitude = 0.5f;     ///< peak of the fundamental, full scale 1
    float attack = 0.005f;      ///< seconds of rise (a raised cosine, so it starts without a click)
    float decay = 0.0f;         ///< seconds for the level to fall to 1/e; 0 holds the level
    float release = 0.02f;      ///< seconds of fall to silence at the end (a raised cosine)
    float vibratoHz = 0.0f;     ///< rate of a pitch wobble
    float vibratoDepth = 0.0f;  ///< the wobble's size as a fraction of the frequency (0.01 = 1 %)
    std::vector<Partial> partials = {Partial{}};
};

/// Adds `note` to `mix`. Partials that would reach above 0.45 of the sample rate are left out, so
/// nothing folds back as aliasing.
void AddNote(Mix& mix, const Note& note);

/// Adds notes to mixes, making each different note only once and copying it after that: a tune plays
/// the same notes again and again, and a copy costs a fraction of making the note. The result is the
/// same, sample for sample, as AddNote's.
class NoteCache {
public:
    void Add(Mix& mix, const Note& note);

private:
    using Key = std::tuple<double, float, float, float, float, float, float, float, float, int,
                           std::vector<std::tuple<float, float, float>>>;
    std::map<Key, std::vector<float>> made_;
};

enum class FilterKind { kLowPass, kBandPass, kHighPass };

/// A burst of white noise through a resonant filter whose frequency glides.
struct NoiseBurst {
    double start = 0.0;      ///< seconds into the mix
    double length = 0.2;     ///< seconds, release included
    float amplitude = 0.5f;  ///< level of the noise before the filter, full scale 1
    float attack = 0.005f;   ///< seconds, as for a note
    float decay = 0.0f;      ///< seconds to 1/e; 0 holds
    float release = 0.02f;   ///< seconds
    FilterKind filter = FilterKind::kLowPass;
    float fromHz = 1000.0f;  ///< filter frequency at the start
    float toHz = 0.0f;       ///< filter frequency at the end (an even glide in pitch); 0 keeps `fromHz`
    float q = 0.7f;          ///< resonance: 0.7 is flat, higher rings at the filter frequency
};

/// Adds `burst` to `mix`, drawing its noise from `rng`.
void AddNoise(Mix& mix, const NoiseBurst& burst, engine::Rng& rng);

/// How loud a finished clip is made.
struct Level {
    /// RMS of the clip's loudest 50 ms, full scale 1 (a sine at full scale is 0.707); 0 leaves the
    /// level to `peak` alone.
    float loudness = 0.0f;
    /// The highest the peak may reach, full scale 1. With `loudness` 0 the peak is set to this.
    float peak = 0.89f;
};

/// RMS of the loudest 50 ms window of `samples` (full scale 1); for whole clips shorter than that,
/// the RMS of all of it.
float LoudestWindowRms(const std::vector<float>& samples, int sampleRate);

/// The clip of `mix`: its mean removed, its ends faded over a few milliseconds unless it wraps, scaled
/// to `level` and rounded to 16 bits.
std::shared_ptr<const engine::AudioClip> ToClip(std::string name, Mix mix, Level level);

/// A clip of a mix `seconds` long at `sampleRate` (wrapping when `wraps`), whose samples are made the
/// first time they are needed: `compose` adds its sound to the empty mix, which is then finished as
/// ToClip finishes it. Its length is known at once, without composing anything.
std::shared_ptr<const engine::AudioClip> ComposedClip(std::string name, int sampleRate, double seconds,
                                                      bool wraps, std::function<void(Mix&)> compose,
                                                      Level level);

/// A loop written down as its notes and noise bursts rather than mixed: it is played out a stretch at
/// a time (StreamedLoop), so a long one never needs its whole length in memory. Every sound must be
/// shorter than the loop.
class Score {
public:
    Score(int rate, double seconds);

    /// Adds a note, as AddNote adds it to a looping mix.
    void Add(const Note& note);
    /// Adds a burst, drawing from `rng` as AddNoise does, so that later draws are the same.
    void AddNoise(const NoiseBurst& burst, engine::Rng& rng);

    int SampleRate() const { return rate_; }
    /// Samples once round the loop.
    long Length() const { return length_; }

    struct Sound {
        long start = 0;  ///< the first sample, within the loop
        long count = 0;  ///< samples
        bool noise = false;
        Note note;
        NoiseBurst burst;
        engine::Rng rng;  ///< the generator as the burst finds it
    };
    /// In the order they were added: a sample sums its sounds in that order, as a mix does.
    const std::vector<Sound>& Sounds() const { return sounds_; }

private:
    int rate_;
    long length_;
    std::vector<Sound> sounds_;
};

/// A streamed looping clip of the score `compose` writes, finished as ToClip finishes a loop: its
/// mean removed and its peak set to `peak`. Its samples are those of ComposedClip (wrapping) over the
/// same sounds, to the last bit, but it is never held whole: preparing it plays the score round once
/// to learn its mean and peak, and its streams play it again as they are read.
std::shared_ptr<const engine::AudioClip> StreamedLoop(std::string name, int sampleRate, double seconds,
                                                      std::function<void(Score&)> compose, float peak);

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz; 60 = middle C).
float MidiHz(float midiNote);

}  // namespace game::art::synth
