// The synthesized effects and music: lengths, levels, clean ends, balance, a seamless loop, and the
// same samples on every run.
#include "game/art/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/art/music.h"

namespace {

using game::art::MakeEffectSounds;
using game::art::MakeMusic;

constexpr double kFullScale = 32768.0;

double At(const engine::AudioClip& clip, size_t i) {
    return clip.Samples()[i] / kFullScale;
}

double Peak(const engine::AudioClip& clip, size_t from, size_t to) {
    double peak = 0.0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(At(clip, i)));
    return peak;
}

double Rms(const engine::AudioClip& clip, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += At(clip, i) * At(clip, i);
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

double Mean(const engine::AudioClip& clip) {
    double sum = 0.0;
    for (size_t i = 0; i < clip.Samples().size(); ++i) sum += At(clip, i);
    return sum / static_cast<double>(clip.Samples().size());
}

// How loud a short sound seems: the RMS of its loudest 50 ms.
double Loudness(const engine::AudioClip& clip) {
    const size_t window = std::min(clip.Samples().size(), static_cast<size_t>(clip.sampleRate / 20));
    double loudest = 0.0;
    for (size_t from = 0; from + window <= clip.Samples().size(); from += window / 4) {
        loudest = std::max(loudest, Rms(clip, from, from + window));
    }
    return loudest;
}

size_t SamplesIn(const engine::AudioClip& clip, double seconds) {
    return static_cast<size_t>(seconds * clip.sampleRate);
}

struct EffectCase {
    size_t index;
    const char* name;
    double minSeconds, maxSeconds;
};

const EffectCase kEffects[] = {
    {0, "bomb", 0.3, 1.0},     {1, "burst", 0.15, 0.6},    {2, "fire", 0.3, 0.8},
    {3, "star", 0.3, 1.0},     {4, "lightning", 0.2, 0.8}, {5, "out_of_shots", 0.6, 1.6},
    {6, "coins", 0.2, 0.6},    {7, "universal", 0.3, 0.9}, {8, "thud", 0.08, 0.4},
    {9, "cleared", 0.8, 1.99}, {10, "store", 0.2, 0.7},    {11, "click", 0.02, 0.15},
    {12, "launch", 0.15, 0.4}, {13, "wall", 0.03, 0.15},
};

TEST(EffectSounds, EachIsShortLevelAndCleanAtItsEnds) {
    const auto effects = MakeEffectSounds();
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.name);
        const auto& clip = effects[c.index];
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->sampleRate, game::art::kEffectSampleRate);
        ASSERT_GT(clip->Samples().size(), 100u);
        EXPECT_GE(clip->Seconds(), c.minSeconds);
        EXPECT_LE(clip->Seconds(), c.maxSeconds);

        const size_t n = clip->Samples().size();
        const double peak = Peak(*clip, 0, n);
        EXPECT_LT(peak, 0.99) << "clips";
        EXPECT_GT(peak, 0.1) << "too quiet to hear";
        EXPECT_LT(std::abs(Mean(*clip)), 0.002) << "DC offset";
        // No click: the first and last samples sit at zero, and the sound has faded before it is cut.
        EXPECT_LT(std::abs(At(*clip, 0)), 0.002);
        EXPECT_LT(std::abs(At(*clip, n - 1)), 0.002);
        EXPECT_LT(Peak(*clip, n - SamplesIn(*clip, 0.005), n), 0.1 * peak) << "cut off before it faded";
    }
}

// Within 6 dB of one another, so no effect jumps out or gets lost.
TEST(EffectSounds, LoudnessIsBalanced) {
    const auto effects = MakeEffectSounds();
    double quietest = 1.0, loudest = 0.0;
    for (const auto& clip : effects) {
        const double loudness = Loudness(*clip);
        quietest = std::min(quietest, loudness);
        loudest = std::max(loudest, loudness);
    }
    EXPECT_GT(quietest, 0.05);
    EXPECT_LT(loudest / quietest, 2.0);
}

TEST(EffectSounds, SameSamplesEveryTime) {
    const auto first = MakeEffectSounds();
    const auto second = MakeEffectSounds();
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i]->Samples(), second[i]->Samples()) << first[i]->name;
}

TEST(Music, LoopsAMinuteOrMoreQuietlyAndSeamlessly) {
    const auto music = MakeMusic();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name, "music");
    EXPECT_EQ(music->sampleRate, game::art::kMusicSampleRate);
    EXPECT_GE(music->Seconds(), 60.0);
    // Whole bars, so the beat carries on across the loop.
    const double barSamples = 4.0 * 60.0 / game::art::kMusicTempo * music->sampleRate;
    EXPECT_NEAR(std::fmod(static_cast<double>(music->Samples().size()), barSamples), 0.0, 1e-6);

    const size_t n = music->Samples().size();
    const double peak = Peak(*music, 0, n);
    EXPECT_GT(peak, 0.2);  // about -12 dBFS: under the effects
    EXPECT_LT(peak, 0.32);
    EXPECT_LT(std::abs(Mean(*music)), 0.001);

    // Never drops out: every second has sound in it.
    const size_t second = SamplesIn(*music, 1.0);
    for (size_t from = 0; from + second <= n; from += second) {
        EXPECT_GT(Rms(*music, from, from + second), 0.01) << "silent at " << from / second << " s";
    }

    // The seam: the step from the last sample to the first is no bigger than the track's ordinary
    // steps, and the level just before the seam matches the level just after it.
    double stepSquares = 0.0;
    for (size_t i = 1; i < n; ++i) stepSquares += std::pow(At(*music, i) - At(*music, i - 1), 2);
    const double typicalStep = std::sqrt(stepSquares / static_cast<double>(n - 1));
    EXPECT_LT(std::abs(At(*music, 0) - At(*music, n - 1)), 4.0 * typicalStep);
    const double before = Rms(*music, n - second / 2, n), after = Rms(*music, 0, second / 2);
    EXPECT_LT(std::max(before, after) / std::min(before, after), 1.5);
    // Nor does it dip to silence at the seam, as a track faded out and in again would.
    const double whole = Rms(*music, 0, n);
    const size_t ms = SamplesIn(*music, 0.001);
    EXPECT_GT(Rms(*music, n - ms, n), 0.1 * whole);
    EXPECT_GT(Rms(*music, 0, ms), 0.1 * whole);
}

}  // namespace
