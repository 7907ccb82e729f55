/*
 * Builds sounds by adding sine notes and filtered noise into a buffer of floats, then turns the
 * buffer into 16-bit clips. AddNote, NoteCache::Add and AddNoise only add to the Mix, so sounds
 * overlap freely and nothing limits the sum until Finish sets its level. All three place a sound
 * with FirstSlot, which lets a looping mix carry a tail round to its start. ToClip finishes a mix
 * at once, while ComposedClip stores a function that composes and finishes one when the clip calls
 * it.
 */
#include "game/art/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/rng.h"

namespace game::art::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCycle = 4294967296.0;  // a whole cycle of a 32-bit phase

// A sine table with linear interpolation: a few nanoseconds a sample against a library sine's
// tens, which matters for a minute of music made at start-up. Its error is below -120 dB.
constexpr int kTableBits = 12;
constexpr int kFractionBits = 32 - kTableBits;

// One entry more than a cycle, so that index + 1 is valid at the last index, 4095.
const std::array<float, (1 << kTableBits) + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, (1 << kTableBits) + 1> t{};
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<float>(std::sin(2.0 * kPi * i / (1 << kTableBits)));
        return t;
    }();
    return table;
}

// A phase of 2^30, a quarter cycle, gives index 1024 and fraction 0, so 1.0. Callers let the phase
// overflow: unsigned wrap-round is the start of the next cycle.
float Sine(const float* table, uint32_t phase) {
    const uint32_t index = phase >> kFractionBits;
    const float fraction = static_cast<float>(phase & ((1u << kFractionBits) - 1)) *
                           (1.0f / static_cast<float>(1u << kFractionBits));
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

uint32_t PhaseStep(double cyclesPerSample) {
    // Going through int64_t lets a negative step, or one of a cycle or more, wrap to the same
    // point of the cycle; a direct cast from double would be undefined there. 0.25 gives 2^30.
    return static_cast<uint32_t>(static_cast<int64_t>(cyclesPerSample * kCycle));
}

long Samples(double seconds, int rate) {
    return std::lround(seconds * rate);
}

// The raised-cosine edges of a sound `count` samples long: the gain rises over the first `attack`
// samples and falls over the last `release`, reaching exactly 0 at both ends so that a sound never
// starts or stops with a step.
struct Edges {
    // At least one sample each, since the steps divide by them. `attack` and `release` must stay
    // declared before the steps, because members are initialized in declaration order.
    Edges(long samples, long attackSamples, long releaseSamples)
        : count(samples),
          attack(std::max(1L, attackSamples)),
          release(std::max(1L, releaseSamples)),
          attackStep(PhaseStep(0.25 / static_cast<double>(attack))),
          releaseStep(PhaseStep(0.25 / static_cast<double>(release))) {}

    // The gain is the square of a quarter sine: halfway through an attack of 100 samples, sin(45
    // degrees) squared is 0.5. Where attack and release overlap, both gains multiply.
    float Gain(const float* table, long i) const {
        float gain = 1.0f;
        if (i < attack) {
            const float s = Sine(table, static_cast<uint32_t>(i) * attackStep);
            gain = s * s;
        }
        const long left = count - 1 - i;
        if (left < release) {
            const float s = Sine(table, static_cast<uint32_t>(left) * releaseStep);
            gain *= s * s;
        }
        return gain;
    }

    long count, attack, release;
    uint32_t attackStep, releaseStep;  // a quarter cycle over the attack and over the release
};

// Where in the mix the sample `first` lands: wrapped round for a loop, as it is otherwise (it may
// then lie outside the mix).
long FirstSlot(const Mix& mix, long first) {
    const long n = static_cast<long>(mix.samples.size());
    // C++ keeps the sign of a remainder, hence the second step: with n = 100, -30 becomes 70 and
    // 250 becomes 50.
    return mix.wraps && n > 0 ? ((first % n) + n) % n : first;
}

// The factor that takes a level down to exp(-scale) after decaySeconds; multiplying once a sample
// avoids an exp for each. A decay of 0 or less means the level holds.
float FallPerSample(float decaySeconds, float scale, int rate) {
    return decaySeconds > 0.0f
               ? static_cast<float>(std::exp(-scale / (static_cast<double>(decaySeconds) * rate)))
               : 1.0f;
}

}  // namespace

Mix::Mix(int rate, double seconds, bool loops)
    : sampleRate(rate),
      wraps(loops),
      samples(static_cast<size_t>(std::max(0L, Samples(seconds, rate))), 0.0f) {}

void AddNote(Mix& mix, const Note& note) {
    const float* table = SineTable().data();
    const int rate = mix.sampleRate;
    const long first = Samples(note.start, rate);
    const long count = Samples(note.length, rate);
    if (count <= 0 || note.frequency <= 0.0f)
        return;

    const double startHz = note.frequency;
    const double endHz = note.endFrequency > 0.0f ? note.endFrequency : note.frequency;
    // The highest pitch of the fundamental, used to drop partials that would near half the sample
    // rate and fold back as false tones. At 44100 Hz the limit is 19845 Hz: with a top of 5000 Hz,
    // ratio 3 stays and ratio 4 goes.
    const double topHz = std::max(startHz, endHz) * (1.0 + std::abs(note.vibratoDepth));
    struct Voice {
        double ratio;
        float level;
        float fall;
        uint32_t phase = 0;
        uint32_t step = 0;  // phase advance a sample
    };
    std::vector<Voice> voices;
    for (const Partial& p : note.partials) {
        if (p.amplitude == 0.0f || p.ratio <= 0.0f || p.ratio * topHz >= 0.45 * rate)
            continue;
        voices.push_back(
            Voice{p.ratio, note.amplitude * p.amplitude, FallPerSample(note.decay, p.decayScale, rate)});
    }
    if (voices.empty())
        return;
    for (Voice& v : voices) v.step = PhaseStep(startHz / rate * v.ratio);

    const Edges edges(count, Samples(note.attack, rate), Samples(note.release, rate));
    // A constant ratio per sample makes equal times equal musical intervals: from 440 to 880 Hz
    // the halfway pitch is about 622 Hz.
    const double glide = std::pow(endHz / startHz, 1.0 / static_cast<double>(count));
    const bool steady = endHz == startHz && note.vibratoDepth == 0.0f;
    const uint32_t vibratoStep = PhaseStep(note.vibratoHz / rate);
    uint32_t vibratoPhase = 0;
    double cycles = startHz / rate;  // cycles per sample of the fundamental

    Voice* voice = voices.data();
    const size_t voiceCount = voices.size();
    float* out = mix.samples.data();
    const long n = static_cast<long>(mix.samples.size());
    long at = FirstSlot(mix, first);
    for (long i = 0; i < count && at < n; ++i) {
        if (!steady) {
            double step = cycles;
            if (note.vibratoDepth != 0.0f) {
                step *= 1.0 + note.vibratoDepth * Sine(table, vibratoPhase);
                vibratoPhase += vibratoStep;
            }
            for (size_t v = 0; v < voiceCount; ++v) voice[v].step = PhaseStep(step * voice[v].ratio);
            cycles *= glide;
        }
        float sum = 0.0f;
        for (size_t v = 0; v < voiceCount; ++v) {
            sum += voice[v].level * Sine(table, voice[v].phase);
            voice[v].phase += voice[v].step;
            voice[v].level *= voice[v].fall;
        }
        // Samples before the start of the mix are computed but not written, so a note with a
        // negative start comes in partway through with the right phase and level.
        if (at >= 0)
            out[at] += sum * edges.Gain(table, i);
        if (++at == n && mix.wraps)
            at = 0;
    }
}

void NoteCache::Add(Mix& mix, const Note& note) {
    std::vector<std::tuple<float, float, float>> partials;
    for (const Partial& p : note.partials) partials.emplace_back(p.ratio, p.amplitude, p.decayScale);
    // The key holds each value AddNote uses except the start. A new Note field that affects the
    // sound must be added here, or notes that differ in it would share samples.
    Key key{note.length,  note.frequency, note.endFrequency, note.amplitude, note.attack,        note.decay,
            note.release, note.vibratoHz, note.vibratoDepth, mix.sampleRate, std::move(partials)};
    auto found = made_.find(key);
    if (found == made_.end()) {
        Mix alone(mix.sampleRate, note.length);
        Note atZero = note;
        atZero.start = 0.0;
        AddNote(alone, atZero);
        found = made_.emplace(std::move(key), std::move(alone.samples)).first;
    }
    const float* made = found->second.data();
    const long count = static_cast<long>(found->second.size());
    float* out = mix.samples.data();
    const long n = static_cast<long>(mix.samples.size());
    long at = FirstSlot(mix, Samples(note.start, mix.sampleRate));
    for (long i = 0; i < count && at < n; ++i) {
        if (at >= 0)
            out[at] += made[i];
        if (++at == n && mix.wraps)
            at = 0;
    }
}

void AddNoise(Mix& mix, const NoiseBurst& burst, engine::Rng& rng) {
    const float* table = SineTable().data();
    const int rate = mix.sampleRate;
    const long first = Samples(burst.start, rate);
    const long count = Samples(burst.length, rate);
    if (count <= 0)
        return;

    const Edges edges(count, Samples(burst.attack, rate), Samples(burst.release, rate));
    const double fromHz = burst.fromHz;
    const double toHz = burst.toHz > 0.0f ? burst.toHz : burst.fromHz;
    const double k = 1.0 / std::max(0.1f, burst.q);
    const float fall = FallPerSample(burst.decay, 1.0f, rate);
    float level = burst.amplitude;

    // A state-variable filter in its trapezoidal form: stable at every frequency, so the glide may
    // sweep as it likes. The coefficients follow the glide every 16 samples, finer than the ear hears.
    double ic1 = 0.0, ic2 = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    float* out = mix.samples.data();
    const long n = static_cast<long>(mix.samples.size());
    long at = FirstSlot(mix, first);
    for (long i = 0; i < count && at < n; ++i) {
        // Runs at i = 0 as well, so the coefficients are set before first use. The sweep is
        // geometric and fromHz must be above 0: from 400 to 1600 Hz the halfway point is 800.
        if (i % 16 == 0) {
            const double hz =
                std::min(fromHz * std::pow(toHz / fromHz, static_cast<double>(i) / count), 0.45 * rate);
            const double g = std::tan(kPi * hz / rate);
            a1 = 1.0 / (1.0 + g * (g + k));
            a2 = g * a1;
            a3 = g * a2;
        }
        // One draw a sample, even for samples before the mix. Changing a burst's length therefore
        // changes the noise of later bursts that share `rng`.
        const double x = rng.Range(-1.0f, 1.0f);
        const double v3 = x - ic2;
        // v1 is the band-pass output and v2 the low-pass one. Both must be worked out before ic1
        // and ic2, the filter's memory, move on.
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        double y = v2;
        if (burst.filter == FilterKind::kBandPass)
            y = k * v1;  // scaled to unit gain at the centre
        if (burst.filter == FilterKind::kHighPass)
            y = x - k * v1 - v2;

        if (at >= 0)
            out[at] += static_cast<float>(y) * level * edges.Gain(table, i);
        if (++at == n && mix.wraps)
            at = 0;
        level *= fall;
    }
}

float LoudestWindowRms(const std::vector<float>& samples, int sampleRate) {
    if (samples.empty())
        return 0.0f;
    // A twentieth of a second, 2205 samples at 44100 Hz, or the whole sound if it is shorter.
    const size_t window = std::min(samples.size(), static_cast<size_t>(std::max(1, sampleRate / 20)));
    double sum = 0.0;
    for (size_t i = 0; i < window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    double loudest = sum;
    for (size_t i = window; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i] -
               static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
}

namespace {

/// The finished 16-bit samples of `mix`, as ToClip describes.
std::vector<int16_t> Finish(Mix mix, Level level) {
    float* s = mix.samples.data();
    const long count = static_cast<long>(mix.samples.size());
    if (count == 0)
        return {};

    double total = 0.0;
    for (long i = 0; i < count; ++i) total += s[i];
    const float mean = static_cast<float>(total / static_cast<double>(count));
    for (long i = 0; i < count; ++i) s[i] -= mean;

    // A loop's ends are its seam and must stay as made; a one-shot gets a short fade at each end so
    // removing the mean leaves no step there.
    if (!mix.wraps) {
        const float* table = SineTable().data();
        const Edges edges(count, std::min(count, Samples(0.002, mix.sampleRate)),
                          std::min(count, Samples(0.010, mix.sampleRate)));
        for (long i = 0; i < count; ++i) {
            if (i >= edges.attack && i < count - edges.release)
                continue;
            s[i] *= edges.Gain(table, i);
        }
    }

    float peak = 0.0f;
    for (long i = 0; i < count; ++i) peak = std::max(peak, std::abs(s[i]));
    if (peak <= 0.0f)
        return std::vector<int16_t>(static_cast<size_t>(count), 0);
    // The lower of two gains wins. With peak 0.5 and level.peak 0.9 the gain is 1.8; an RMS of 0.2
    // and loudness 0.3 then lower it to 1.5. A loudness of 0 or less sets no second limit.
    float gain = level.peak / peak;
    if (level.loudness > 0.0f) {
        const float rms = LoudestWindowRms(mix.samples, mix.sampleRate);
        if (rms > 0.0f)
            gain = std::min(gain, level.loudness / rms);
    }
    std::vector<int16_t> pcm(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i)
        pcm[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(std::clamp(s[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> ToClip(std::string name, Mix mix, Level level) {
    // Read before the call below, whose arguments may be evaluated in any order and one of which
    // moves `mix`.
    const int rate = mix.sampleRate;
    return std::make_shared<const engine::AudioClip>(std::move(name), rate, Finish(std::move(mix), level));
}

std::shared_ptr<const engine::AudioClip> ComposedClip(std::string name, int sampleRate, double seconds,
                                                      bool wraps, std::function<void(Mix&)> compose,
                                                      Level level) {
    // Same rounding as the Mix constructor, so the length given to the clip matches the samples
    // made later.
    const auto count = static_cast<size_t>(std::max(0L, Samples(seconds, sampleRate)));
    return std::make_shared<const engine::AudioClip>(
        std::move(name), sampleRate, count,
        [sampleRate, seconds, wraps, compose = std::move(compose), level] {
            // `compose` runs here, possibly long after ComposedClip returned, so what it refers to
            // must still exist.
            Mix mix(sampleRate, seconds, wraps);
            compose(mix);
            return Finish(std::move(mix), level);
        });
}

// Note 69 is 440 Hz and 12 steps double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
float MidiHz(float midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

}  // namespace game::art::synth
