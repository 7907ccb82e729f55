// The synthesizer under the sounds: loops that carry notes round, the note cache, aliasing and levels.
#include "game/art/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace game::art::synth;

// At this rate one second is 8000 samples, so times in these tests turn into small indices, and
// the 0.45 limit on partials falls at 3600 Hz.
constexpr int kRate = 8000;

// Times are in seconds, and the sample at `to` is left out, so 1.0 reads up to index 7999 of a
// one-second mix. Rounding, not truncating, keeps a product such as 0.11 * 8000 on sample 880. The
// range must lie inside the mix, since nothing wraps here, and an empty range gives 0, which would
// pass a check for silence.
float PeakBetween(const Mix& mix, double from, double to) {
    float peak = 0.0f;
    for (long i = std::lround(from * kRate); i < std::lround(to * kRate); ++i) {
        peak = std::max(peak, std::abs(mix.samples[static_cast<size_t>(i)]));
    }
    return peak;
}

TEST(Synth, ANoteRunningPastTheEndOfALoopCarriesOnAtItsStart) {
    Mix loop(kRate, 1.0, true);
    // The note lasts from 0.9 to 1.1 s, so in a one-second loop its last 0.1 s lands on 0.0 to
    // 0.1. The windows checked stay 0.01 s clear of those edges.
    AddNote(loop, Note{.start = 0.9, .length = 0.2, .frequency = 300.0f, .attack = 0.01f, .release = 0.01f});
    EXPECT_GT(PeakBetween(loop, 0.0, 0.09), 0.3f);
    EXPECT_EQ(PeakBetween(loop, 0.11, 0.89), 0.0f);
    EXPECT_GT(PeakBetween(loop, 0.91, 1.0), 0.3f);

    Mix once(kRate, 1.0);
    AddNote(once, Note{.start = 0.9, .length = 0.2, .frequency = 300.0f, .attack = 0.01f, .release = 0.01f});
    // Without wrapping, the 0.1 s beyond the end must not turn up at the start.
    EXPECT_EQ(PeakBetween(once, 0.0, 0.89), 0.0f);
}

// The cache's copies must be exactly what making each note afresh gives, wrapped round a loop too.
TEST(Synth, CachedNotesMatchNotesMadeOneByOne) {
    // The first two notes differ only in their start, so one cached copy can serve both. The third
    // glides and runs to 1.2 s, past the end. The last shares pitch and length with the first but
    // not decay or partials, so a cache that told notes apart by pitch and length alone would fail
    // here.
    const Note notes[] = {
        {.start = 0.1,
         .length = 0.3,
         .frequency = 220.0f,
         .decay = 0.1f,
         .partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 2.0f}}},
        {.start = 0.5,
         .length = 0.3,
         .frequency = 220.0f,
         .decay = 0.1f,
         .partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 2.0f}}},
        {.start = 0.8,
         .length = 0.4,
         .frequency = 330.0f,
         .endFrequency = 200.0f,
         .vibratoHz = 5.0f,
         .vibratoDepth = 0.01f},
        {.start = 0.2, .length = 0.3, .frequency = 220.0f, .decay = 0.2f},
    };
    for (const bool wraps : {false, true}) {
        SCOPED_TRACE(wraps ? "loop" : "one-shot");
        Mix direct(kRate, 1.0, wraps), cached(kRate, 1.0, wraps);
        // A new cache for each pass, so the loop gets no copies left from the one-shot.
        NoteCache cache;
        for (const Note& note : notes) {
            AddNote(direct, note);
            cache.Add(cached, note);
        }
        // Exact equality of floats holds only if both mixes add their notes in the same order,
        // because float sums depend on it.
        EXPECT_EQ(direct.samples, cached.samples);
    }
}

TEST(Synth, PartialsTooHighForTheRateAreLeftOut) {
    Mix mix(kRate, 0.2);
    // 4000 Hz is the highest an 8000 Hz rate can hold, above the 0.45 of it allowed: it would fold
    // back as a false tone. 3000 Hz is kept.
    AddNote(mix, Note{.length = 0.2, .frequency = 1000.0f, .partials = {{4.0f, 1.0f, 1.0f}}});
    EXPECT_EQ(PeakBetween(mix, 0.0, 0.2), 0.0f);
    // The same mix can be used again because the check above found it silent.
    AddNote(mix, Note{.length = 0.2, .frequency = 1000.0f, .partials = {{3.0f, 1.0f, 1.0f}}});
    EXPECT_GT(PeakBetween(mix, 0.0, 0.2), 0.4f);
}

struct LevelCase {
    const char* what;
    Level level;
    float expectPeak;  ///< 0: not checked
    // 0: not checked, as for the peak
    float expectLoudness;
};

// In the last case, loudness 0.5 would need a gain of 0.5 / 0.354 = 1.41 and so a peak of 0.71.
// That is over 0.6, so the peak decides the gain, 1.2, and the loudness stays near 0.42.
TEST(Synth, ClipsAreScaledToTheirLevel) {
    // A steady sine of amplitude 0.5: peak 0.5, RMS 0.354.
    const LevelCase cases[] = {
        {"peak alone", Level{.peak = 0.25f}, 0.25f, 0.0f},
        {"loudness", Level{.loudness = 0.1f}, 0.0f, 0.1f},
        {"loudness held back by the peak", Level{.loudness = 0.5f, .peak = 0.6f}, 0.6f, 0.0f},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        Mix mix(kRate, 0.5);
        AddNote(
            mix,
            Note{.length = 0.5, .frequency = 400.0f, .amplitude = 0.5f, .attack = 0.05f, .release = 0.05f});
        // The mix is moved away here, so each case builds its own.
        const auto clip = ToClip("tone", std::move(mix), c.level);
        ASSERT_EQ(clip->Samples().size(), 4000u);
        EXPECT_EQ(clip->sampleRate, kRate);
        std::vector<float> samples;
        float peak = 0.0f;
        for (const int16_t s : clip->Samples()) {
            samples.push_back(s / 32767.0f);
            peak = std::max(peak, std::abs(samples.back()));
        }
        if (c.expectPeak > 0.0f) {
            EXPECT_NEAR(peak, c.expectPeak, 0.002f);
        }
        if (c.expectLoudness > 0.0f) {
            EXPECT_NEAR(LoudestWindowRms(samples, kRate), c.expectLoudness, 0.002f);
        }
    }
}

}  // namespace

TEST(Synth, AComposedClipIsTimedAtOnceAndMadeAsToClipMakesIt) {
    auto compose = [](Mix& mix) {
        AddNote(mix,
                Note{.start = 0.1, .length = 0.6, .frequency = 300.0f, .amplitude = 0.4f, .release = 0.1f});
    };
    for (const bool wraps : {false, true}) {
        SCOPED_TRACE(wraps ? "loop" : "one-shot");
        int composed = 0;
        const auto later = ComposedClip(
            "later", kRate, 0.75, wraps,
            [&](Mix& mix) {
                ++composed;
                compose(mix);
            },
            Level{.loudness = 0.1f});
        Mix mix(kRate, 0.75, wraps);
        compose(mix);
        const auto now = ToClip("now", std::move(mix), Level{.loudness = 0.1f});
        EXPECT_EQ(later->SampleCount(), now->SampleCount());
        // Must come before the first call of Samples(), which runs the composer; the count, 0.75 *
        // 8000 = 6000, has to be known without it.
        EXPECT_EQ(composed, 0);
        EXPECT_EQ(later->Samples(), now->Samples());
        EXPECT_EQ(composed, 1);
    }
}

// A streamed loop is the composed loop to the bit, however its stream is read: notes and noise that
// run round the end, a gliding note, stretches of odd lengths and more than once round.
TEST(Synth, AStreamedLoopPlaysTheComposedLoopBitForBit) {
    const Note notes[] = {
        {.start = 0.05,
         .length = 0.3,
         .frequency = 220.0f,
         .decay = 0.1f,
         .partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 2.0f}}},
        {.start = 0.2,
         .length = 0.5,
         .frequency = 330.0f,
         .endFrequency = 200.0f,
         .vibratoHz = 5.0f,
         .vibratoDepth = 0.01f},
        {.start = 0.8, .length = 0.4, .frequency = 440.0f, .amplitude = 0.3f},
    };
    // The second burst runs from 0.95 to 1.05 s, so filtered noise crosses the seam while its
    // filter is gliding.
    const NoiseBurst bursts[] = {
        {.start = 0.1, .length = 0.1, .amplitude = 0.2f, .filter = FilterKind::kHighPass, .fromHz = 2000.0f},
        {.start = 0.95,
         .length = 0.1,
         .amplitude = 0.3f,
         .filter = FilterKind::kBandPass,
         .fromHz = 900.0f,
         .toHz = 300.0f},
    };
    const auto composed = ComposedClip(
        "whole", kRate, 1.0, true,
        [&](Mix& mix) {
            engine::Rng rng(7);
            for (const Note& note : notes) AddNote(mix, note);
            for (const NoiseBurst& burst : bursts) AddNoise(mix, burst, rng);
            AddNote(
                mix,
                Note{.start = 0.5, .length = 0.2, .frequency = 600.0f, .amplitude = rng.Range(0.1f, 0.3f)});
        },
        Level{.peak = 0.5f});
    const auto streamed = StreamedLoop(
        "streamed", kRate, 1.0,
        [&](Score& score) {
            // Same seed and same order of calls as the composed clip. The last note's amplitude is
            // drawn after the bursts, so it matches only if adding noise to the score has by then
            // taken as many random numbers as adding it to a mix.
            engine::Rng rng(7);
            for (const Note& note : notes) score.Add(note);
            for (const NoiseBurst& burst : bursts) score.AddNoise(burst, rng);
            score.Add(
                Note{.start = 0.5, .length = 0.2, .frequency = 600.0f, .amplitude = rng.Range(0.1f, 0.3f)});
        },
        0.5f);
    ASSERT_TRUE(streamed->Streamed());
    ASSERT_EQ(streamed->SampleCount(), composed->SampleCount());
    const std::vector<int16_t>& whole = composed->Samples();
    EXPECT_EQ(streamed->Samples(), whole);

    std::unique_ptr<engine::SampleStream> stream = streamed->OpenStream();
    std::vector<int16_t> read;
    // The reads end at samples 1, 1000, 4000, 8096, 8103, 16103 and 18603 of an 8000-sample loop:
    // two of them cross the seam, and one is a whole round begun off the start.
    for (const size_t stretch : {1u, 999u, 3000u, 4096u, 7u, 8000u, 2500u}) {
        std::vector<int16_t> part(stretch);
        stream->Read(part.data(), stretch);
        read.insert(read.end(), part.begin(), part.end());
    }
    // Sample 8000 of the stream is sample 0 of the loop again. The assert stops at the first
    // difference instead of reporting thousands.
    for (size_t i = 0; i < read.size(); ++i) ASSERT_EQ(read[i], whole[i % whole.size()]) << "sample " << i;
}
