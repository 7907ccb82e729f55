// The desktop's mixer: levels, resampling, ends, pauses, the voice pool and clips read through their
// streams, mixed by hand on an output with no device.
#include "engine/audio/sdl_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// A voice in the middle reaches both sides of a pair scaled by this gain, so each non-zero level
// expected below carries it as a factor.
constexpr float kCentre = SdlAudioOutput::kCentreGain;

std::shared_ptr<const AudioClip> Steady(int rate, size_t count, int16_t value) {
    return std::make_shared<const AudioClip>("steady", rate, std::vector<int16_t>(count, value));
}

// Samples come in pairs, so frame f starts at index 2 * f. Voices keep their place between calls:
// a second call goes on from the frame where the first ended.
std::vector<float> MixFrames(SdlAudioOutput& out, int frames) {
    std::vector<float> mixed(2 * static_cast<size_t>(frames));
    out.Mix(mixed.data(), frames);
    return mixed;
}

TEST(SdlOutput, MixesVoicesAtTheirVolumesUntilTheyEnd) {
    auto out = SdlAudioOutput::CreateWithoutDevice();
    // 100 samples at half the device's rate last 200 frames.
    const VoiceId once = out->Play(Steady(SdlAudioOutput::kRate / 2, 100, 16384), 1.0f, false);
    // Sample values count against 32768: the one-shot gives 16384 / 32768 = 0.5, and this loop
    // 8192 / 32768 * 0.5 = 0.125.
    const VoiceId quiet = out->Play(Steady(SdlAudioOutput::kRate, 50, 8192), 0.5f, true);
    // Unpaused, this voice would add 0.25, so the sums below also show that a paused voice is left
    // out of the mix.
    const VoiceId held = out->Play(Steady(SdlAudioOutput::kRate, 50, 8192), 1.0f, true);
    out->Pause(held);
    std::vector<float> mixed = MixFrames(*out, 150);
    EXPECT_NEAR(mixed[0], (0.5f + 0.125f) * kCentre, 1e-4f);
    EXPECT_EQ(mixed[0], mixed[1]);  // the middle of the pair
    EXPECT_EQ(out->GetState(held), VoiceState::kPaused);
    // This call covers frames 150 to 299, so indexes 47 and 51 are frames 197 and 201, on either
    // side of the one-shot's end at 200.
    mixed = MixFrames(*out, 150);
    EXPECT_NEAR(mixed[2 * 47], (0.5f + 0.125f) * kCentre, 1e-4f);
    EXPECT_NEAR(mixed[2 * 51], 0.125f * kCentre, 1e-4f);  // the one-shot is over after 200 frames
    EXPECT_EQ(out->GetState(once), VoiceState::kEnded);
    EXPECT_TRUE(out->IsPlaying(quiet));  // a loop goes round
    // The muted loop still plays but adds nothing, which leaves the resumed voice alone at 8192 /
    // 32768 = 0.25.
    out->SetVolume(quiet, 0.0f);
    out->Resume(held);
    EXPECT_NEAR(MixFrames(*out, 1)[0], 0.25f * kCentre, 1e-4f);
    out->Stop(held);
    EXPECT_EQ(out->GetState(held), VoiceState::kEnded);
}

TEST(SdlOutput, ResamplesBetweenSamples) {
    auto out = SdlAudioOutput::CreateWithoutDevice();
    // At half the device's rate each frame moves on half a sample. Frame 3 stands at 1.5, between
    // 8192 and 16384, and must give 12288 / 32768 = 0.375, which is 0.125 * 3.
    const auto ramp = std::make_shared<const AudioClip>("ramp", SdlAudioOutput::kRate / 2,
                                                        std::vector<int16_t>{0, 8192, 16384, 24576});
    out->Play(ramp, 1.0f, false);
    const std::vector<float> mixed = MixFrames(*out, 6);
    for (int f = 0; f < 6; ++f) EXPECT_NEAR(mixed[2 * f], 0.125f * f * kCentre, 1e-4f) << f;
}

TEST(SdlOutput, AFullPoolTakesTheOldestOneShotAndNeverALoop) {
    auto out = SdlAudioOutput::CreateWithoutDevice();
    const auto clip = Steady(22050, 22050, 0);
    const VoiceId music = out->Play(clip, 0.0f, true);
    std::vector<VoiceId> effects;
    // Counting starts at 1 because the music already holds one voice; after this loop the pool is
    // full. Nothing is mixed in this test, so no voice can reach its end by itself.
    for (size_t i = 1; i < SdlAudioOutput::kMaxVoices; ++i) effects.push_back(out->Play(clip, 0.0f, false));
    const VoiceId extra = out->Play(clip, 0.0f, false);
    EXPECT_TRUE(out->IsPlaying(extra));
    EXPECT_TRUE(out->IsPlaying(music));
    EXPECT_EQ(out->GetState(effects.front()), VoiceState::kEnded);
    for (const VoiceId v : effects) out->Stop(v);
    out->Stop(extra);
    // With the one-shots stopped, these loops and the music fill the pool again, and the next Play
    // must return 0 instead of ending a loop.
    for (size_t i = 1; i < SdlAudioOutput::kMaxVoices; ++i) ASSERT_NE(out->Play(clip, 0.0f, true), 0u);
    EXPECT_EQ(out->Play(clip, 0.0f, false), 0u);
    EXPECT_TRUE(out->IsPlaying(music));
}

TEST(SdlOutput, ClipsAreReadThroughTheirStreamsAndMadeAFrameAfterTheyArePlayed) {
    auto out = SdlAudioOutput::CreateWithoutDevice();
    auto opened = std::make_shared<std::atomic<int>>(0);
    const auto streamed = std::make_shared<const AudioClip>(
        "streamed", SdlAudioOutput::kRate, 1000000, StreamedSamples{[opened] {
            return StreamOpener([opened] {
                // Counts streams opened, not openers made: the outer function only hands back this
                // inner one.
                ++*opened;
                return std::make_shared<const AudioClip>("part", SdlAudioOutput::kRate,
                                                         std::vector<int16_t>(10, 16384))
                    ->OpenStream();
            });
        }});
    const VoiceId voice = out->Play(streamed, 1.0f, true);
    EXPECT_TRUE(out->IsPlaying(voice));
    EXPECT_EQ(MixFrames(*out, 1)[0], 0.0f);  // not prepared: nothing yet, and no wait
    out->Update(0.01f);                      // the frame that played it: still not
    EXPECT_FALSE(streamed->Started());
    out->Update(0.01f);
    EXPECT_EQ(*opened, 1);
    EXPECT_NEAR(MixFrames(*out, 1)[0], 0.5f * kCentre, 1e-4f);
}

}  // namespace
}  // namespace engine
