#include "game/art/synth.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/core/rng.h"

namespace game::art::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCycle = 4294967296.0;  // a whole cycle of a 32-bit phase

// A sine table with linear interpolation: a few nanoseconds a sample against a library sine's
// tens, which matters for a minute of music made at start-up. Its error is below -120 dB.
constexpr int kTableBits = 12;
constexpr int kFractionBits = 32 - kTableBits;

// Made at first use, on the heap: a table held in a fixed array is worked out by the compiler and
// stored in the program, 16 KB of it.
const std::vector<float>& SineTable() {
    static const auto table = [] {
        std::vector<float> t((1 << kTableBits) + 1);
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

// A note played out in order, a stretch at a time: the same samples as in one go, whatever the
// stretches, since every sample follows from the one before it.
class NoteVoice {
public:
    NoteVoice(const Note& note, int rate) : count_(Samples(note.length, rate)), table_(SineTable().data()) {
        if (count_ <= 0 || note.frequency <= 0.0f) {
            count_ = 0;
            return;
        }
        const double startHz = note.frequency;
        const double endHz = note.endFrequency > 0.0f ? note.endFrequency : note.frequency;
        const double topHz = std::max(startHz, endHz) * (1.0 + std::abs(note.vibratoDepth));
        for (const Partial& p : note.partials) {
            if (p.amplitude == 0.0f || p.ratio <= 0.0f || p.ratio * topHz >= 0.45 * rate)
                continue;
            voices_.push_back(
                Voice{p.ratio, note.amplitude * p.amplitude, FallPerSample(note.decay, p.decayScale, rate)});
        }
        if (voices_.empty()) {
            count_ = 0;
            return;
        }
        for (Voice& v : voices_) v.step = PhaseStep(startHz / rate * v.ratio);
        edges_ = Edges(count_, Samples(note.attack, rate), Samples(note.release, rate));
        glide_ = std::pow(endHz / startHz, 1.0 / static_cast<double>(count_));
        steady_ = endHz == startHz && note.vibratoDepth == 0.0f;
        vibratoDepth_ = note.vibratoDepth;
        vibratoStep_ = PhaseStep(note.vibratoHz / rate);
        cycles_ = startHz / rate;
    }

    /// Samples not yet played.
    long Left() const { return count_ - done_; }

    /// Adds the next `n` samples (no more than Left) to `out`; with no `out`, passes over them.
    void Play(float* out, long n) {
        Voice* voice = voices_.data();
        const size_t voiceCount = voices_.size();
        for (long k = 0; k < n; ++k, ++done_) {
            if (!steady_) {
                double step = cycles_;
                if (vibratoDepth_ != 0.0f) {
                    step *= 1.0 + vibratoDepth_ * Sine(table_, vibratoPhase_);
                    vibratoPhase_ += vibratoStep_;
                }
                for (size_t v = 0; v < voiceCount; ++v) voice[v].step = PhaseStep(step * voice[v].ratio);
                cycles_ *= glide_;
            }
            float sum = 0.0f;
            for (size_t v = 0; v < voiceCount; ++v) {
                sum += voice[v].level * Sine(table_, voice[v].phase);
                voice[v].phase += voice[v].step;
                voice[v].level *= voice[v].fall;
            }
            if (out)
                out[k] += sum * edges_.Gain(table_, done_);
        }
    }

private:
    struct Voice {
        double ratio;
        float level;
        float fall;
        uint32_t phase = 0;
        uint32_t step = 0;  // phase advance a sample
    };

    long count_;
    long done_ = 0;
    const float* table_;
    std::vector<Voice> voices_;
    Edges edges_{0, 0, 0};
    double glide_ = 1.0;
    bool steady_ = true;
    float vibratoDepth_ = 0.0f;
    uint32_t vibratoStep_ = 0;
    uint32_t vibratoPhase_ = 0;
    double cycles_ = 0.0;  // cycles per sample of the fundamental
};

// A noise burst played out in order, as NoteVoice plays a note; it draws its noise from its own copy
// of the generator, a sample at a time.
class NoiseVoice {
public:
    NoiseVoice(const NoiseBurst& burst, int rate, const engine::Rng& rng)
        : count_(std::max(0L, Samples(burst.length, rate))),
          rate_(rate),
          table_(SineTable().data()),
          edges_(count_, Samples(burst.attack, rate), Samples(burst.release, rate)),
          fromHz_(burst.fromHz),
          toHz_(burst.toHz > 0.0f ? burst.toHz : burst.fromHz),
          k_(1.0 / std::max(0.1f, burst.q)),
          fall_(FallPerSample(burst.decay, 1.0f, rate)),
          level_(burst.amplitude),
          filter_(burst.filter),
          rng_(rng) {}

    long Left() const { return count_ - done_; }
    /// The generator as the burst leaves it.
    const engine::Rng& Generator() const { return rng_; }

    /// Adds the next `n` samples (no more than Left) to `out`; with no `out`, passes over them.
    void Play(float* out, long n) {
        for (long k = 0; k < n; ++k, ++done_) {
            const long i = done_;
            // A state-variable filter in its trapezoidal form: stable at every frequency, so the
            // glide may sweep as it likes. The coefficients follow the glide every 16 samples, finer
            // than the ear hears.
            if (i % 16 == 0) {
                const double hz = std::min(
                    fromHz_ * std::pow(toHz_ / fromHz_, static_cast<double>(i) / count_), 0.45 * rate_);
                const double g = std::tan(kPi * hz / rate_);
                a1_ = 1.0 / (1.0 + g * (g + k_));
                a2_ = g * a1_;
                a3_ = g * a2_;
            }
            const double x = rng_.Range(-1.0f, 1.0f);
            const double v3 = x - ic2_;
            const double v1 = a1_ * ic1_ + a2_ * v3;
            const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
            ic1_ = 2.0 * v1 - ic1_;
            ic2_ = 2.0 * v2 - ic2_;
            double y = v2;
            if (filter_ == FilterKind::kBandPass)
                y = k_ * v1;  // scaled to unit gain at the centre
            if (filter_ == FilterKind::kHighPass)
                y = x - k_ * v1 - v2;

            if (out)
                out[k] += static_cast<float>(y) * level_ * edges_.Gain(table_, i);
            level_ *= fall_;
        }
    }

private:
    long count_;
    long done_ = 0;
    int rate_;
    const float* table_;
    Edges edges_;
    double fromHz_, toHz_, k_;
    float fall_;
    float level_;
    FilterKind filter_;
    engine::Rng rng_;
    double ic1_ = 0.0, ic2_ = 0.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
};

// Plays `voice` into the mix from the sample `first` on: round the mix's end for a loop, cut off at
// its end (and before its start) otherwise.
template <typename VoiceT>
void PlayInto(Mix& mix, long first, VoiceT& voice) {
    float* out = mix.samples.data();
    const long n = static_cast<long>(mix.samples.size());
    long at = FirstSlot(mix, first);
    while (voice.Left() > 0 && at < n) {
        if (at < 0) {
            const long skip = std::min(-at, voice.Left());
            voice.Play(nullptr, skip);
            at += skip;
            continue;
        }
        const long run = std::min(n - at, voice.Left());
        voice.Play(out + at, run);
        at += run;
        if (at == n && mix.wraps)
            at = 0;
    }
}

}  // namespace

Mix::Mix(int rate, double seconds, bool loops)
    : sampleRate(rate),
      wraps(loops),
      samples(static_cast<size_t>(std::max(0L, Samples(seconds, rate))), 0.0f) {}

void AddNote(Mix& mix, const Note& note) {
    NoteVoice voice(note, mix.sampleRate);
    PlayInto(mix, Samples(note.start, mix.sampleRate), voice);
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
    NoiseVoice voice(burst, mix.sampleRate, rng);
    PlayInto(mix, Samples(burst.start, mix.sampleRate), voice);
    rng = voice.Generator();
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

Score::Score(int rate, double seconds) : rate_(rate), length_(std::max(0L, Samples(seconds, rate))) {}

void Score::Add(const Note& note) {
    const long count = Samples(note.length, rate_);
    if (count <= 0 || note.frequency <= 0.0f || length_ == 0)
        return;
    assert(count < length_);
    Sound sound;
    sound.start = (Samples(note.start, rate_) % length_ + length_) % length_;
    sound.count = count;
    sound.note = note;
    sounds_.push_back(std::move(sound));
}

void Score::AddNoise(const NoiseBurst& burst, engine::Rng& rng) {
    NoiseVoice voice(burst, rate_, rng);
    const long count = voice.Left();
    if (count <= 0 || length_ == 0)
        return;
    assert(count < length_);
    Sound sound;
    sound.start = (Samples(burst.start, rate_) % length_ + length_) % length_;
    sound.count = count;
    sound.noise = true;
    sound.burst = burst;
    sound.rng = rng;
    sounds_.push_back(std::move(sound));
    voice.Play(nullptr, count);  // only for the draws
    rng = voice.Generator();
}

namespace {

// Plays a score round and round, a stretch at a time. Each sample sums the sounds that reach it in
// the order they were added, starting from 0, as a mix does: so the floats are a mix's to the bit.
class ScoreReader {
public:
    explicit ScoreReader(std::shared_ptr<const Score> score) : score_(std::move(score)) {
        const std::vector<Score::Sound>& sounds = score_->Sounds();
        byStart_.resize(sounds.size());
        for (size_t i = 0; i < sounds.size(); ++i) byStart_[i] = i;
        std::stable_sort(byStart_.begin(), byStart_.end(),
                         [&](size_t a, size_t b) { return sounds[a].start < sounds[b].start; });
        // A loop's first time round already hears the ends of the sounds that run past its end.
        const long n = score_->Length();
        for (size_t i = 0; i < sounds.size(); ++i) {
            if (sounds[i].start + sounds[i].count <= n)
                continue;
            Playing tail = Begin(i, 0);
            std::visit([&](auto& voice) { voice.Play(nullptr, n - sounds[i].start); }, tail.voice);
            playing_.push_back(std::move(tail));
        }
    }

    /// Writes the next `count` samples, full scale 1.
    void Read(float* out, long count) {
        std::fill(out, out + count, 0.0f);
        const long n = score_->Length();
        const std::vector<Score::Sound>& sounds = score_->Sounds();
        while (count > 0 && n > 0) {
            const long run = std::min(count, n - at_);
            for (; next_ < byStart_.size() && sounds[byStart_[next_]].start < at_ + run; ++next_) {
                const size_t index = byStart_[next_];
                auto place = std::upper_bound(playing_.begin(), playing_.end(), index,
                                              [](size_t i, const Playing& p) { return i < p.index; });
                playing_.insert(place, Begin(index, sounds[index].start - at_));
            }
            for (Playing& p : playing_) {
                std::visit(
                    [&](auto& voice) {
                        voice.Play(out + p.from, std::min(run - p.from, voice.Left()));
                        p.left = voice.Left();
                    },
                    p.voice);
                p.from = 0;
            }
            std::erase_if(playing_, [](const Playing& p) { return p.left == 0; });
            at_ += run;
            out += run;
            count -= run;
            if (at_ == n) {
                at_ = 0;
                next_ = 0;
            }
        }
    }

private:
    struct Playing {
        size_t index;  ///< of the sound in the score
        long from;     ///< where in this stretch it starts
        long left;
        std::variant<NoteVoice, NoiseVoice> voice;
    };

    Playing Begin(size_t index, long from) const {
        const Score::Sound& sound = score_->Sounds()[index];
        if (sound.noise) {
            NoiseVoice voice(sound.burst, score_->SampleRate(), sound.rng);
            return Playing{index, from, voice.Left(), voice};
        }
        NoteVoice voice(sound.note, score_->SampleRate());
        return Playing{index, from, voice.Left(), std::move(voice)};
    }

    std::shared_ptr<const Score> score_;
    std::vector<size_t> byStart_;   ///< the sounds by their first sample
    size_t next_ = 0;               ///< into byStart_: the next sound to begin
    long at_ = 0;                   ///< the next sample within the loop
    std::vector<Playing> playing_;  ///< by index
};

// A score's samples finished to 16 bits: `mean` taken off, scaled by `gain` and rounded.
class FinishedStream final : public engine::SampleStream {
public:
    FinishedStream(std::shared_ptr<const Score> score, float mean, float gain)
        : reader_(std::move(score)), mean_(mean), gain_(gain) {}

    void Read(int16_t* out, size_t count) override {
        constexpr size_t kStretch = 4096;
        float mixed[kStretch];
        while (count > 0) {
            const size_t n = std::min(count, kStretch);
            reader_.Read(mixed, static_cast<long>(n));
            for (size_t i = 0; i < n; ++i) {
                const float s = mixed[i] - mean_;
                out[i] = static_cast<int16_t>(std::lround(std::clamp(s * gain_, -1.0f, 1.0f) * 32767.0f));
            }
            out += n;
            count -= n;
        }
    }

private:
    ScoreReader reader_;
    float mean_, gain_;
};

}  // namespace

std::shared_ptr<const engine::AudioClip> StreamedLoop(std::string name, int sampleRate, double seconds,
                                                      std::function<void(Score&)> compose, float peak) {
    const auto count = static_cast<size_t>(std::max(0L, Samples(seconds, sampleRate)));
    engine::StreamedSamples streamed{[sampleRate, seconds, compose = std::move(compose), peak] {
        auto score = std::make_shared<Score>(sampleRate, seconds);
        compose(*score);
        // Once round for the mean and the peak, summed in the order a whole mix sums them.
        ScoreReader reader(score);
        const long n = score->Length();
        double total = 0.0;
        float low = 0.0f, high = 0.0f;
        std::vector<float> stretch(4096);
        for (long at = 0; at < n;) {
            const long run = std::min(n - at, static_cast<long>(stretch.size()));
            reader.Read(stretch.data(), run);
            for (long i = 0; i < run; ++i) {
                total += stretch[static_cast<size_t>(i)];
                low = at + i == 0 ? stretch[0] : std::min(low, stretch[static_cast<size_t>(i)]);
                high = at + i == 0 ? stretch[0] : std::max(high, stretch[static_cast<size_t>(i)]);
            }
            at += run;
        }
        const float mean = n > 0 ? static_cast<float>(total / static_cast<double>(n)) : 0.0f;
        // Taking the mean off keeps the samples' order, so the loudest is one of the two ends.
        const float loudest = std::max({0.0f, std::abs(high - mean), std::abs(low - mean)});
        const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
        std::shared_ptr<const Score> written = score;
        return engine::StreamOpener(
            [written, mean, gain] { return std::make_unique<FinishedStream>(written, mean, gain); });
    }};
    return std::make_shared<const engine::AudioClip>(std::move(name), sampleRate, count, std::move(streamed));
}

// Note 69 is 440 Hz and 12 steps double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
float MidiHz(float midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

}  // namespace game::art::synth
