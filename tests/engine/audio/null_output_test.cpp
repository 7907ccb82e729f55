/*
 * Plays clips on the silent output and moves its time on by hand. Play gives a voice id, Update
 * adds the seconds it is told to the voices that are playing, and the state is then read back
 * through the id. No test waits for real time, so whether a voice has ended follows from the sum
 * of the steps alone.
 */
#include "engine/audio/null_output.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A rate of 0 also leaves the clip without samples, since the count is seconds * rate.
std::shared_ptr<const AudioClip> Clip(double seconds, int rate = 1000) {
    return std::make_shared<const AudioClip>("tone", rate,
                                             std::vector<int16_t>(static_cast<size_t>(seconds * rate), 100));
}

TEST(NullOutput, VoiceEndsAfterItsLengthOfPlayingTime) {
    NullOutput out;
    const VoiceId voice = out.Play(Clip(0.5), 0.8f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(out.IsPlaying(voice));
    out.Update(0.3f);
    EXPECT_TRUE(out.IsPlaying(voice));
    // Paused time does not count.
    out.Pause(voice);
    EXPECT_EQ(out.GetState(voice), VoiceState::kPaused);
    EXPECT_FALSE(out.IsPlaying(voice));
    out.Update(10.0f);
    out.Resume(voice);
    EXPECT_TRUE(out.IsPlaying(voice));
    // Playing time is now 0.49 s of 0.5 s, and the next step makes it 0.51 s. The margins keep
    // float rounding from deciding the result.
    out.Update(0.19f);
    EXPECT_TRUE(out.IsPlaying(voice));
    out.Update(0.02f);
    EXPECT_EQ(out.GetState(voice), VoiceState::kEnded);
    EXPECT_EQ(out.VoiceCount(), 0u);
}

TEST(NullOutput, LoopPlaysUntilStoppedAndIdsAreNotReused) {
    NullOutput out;
    const VoiceId music = out.Play(Clip(0.1), 1.0f, true);
    const VoiceId click = out.Play(Clip(0.1), 2.0f, false);
    EXPECT_NE(music, click);
    EXPECT_FLOAT_EQ(out.VolumeOf(click), 1.0f);  // clamped
    // About 0.83 s in all, so the loop passes its 0.1 s end several times.
    for (int i = 0; i < 100; ++i) {
        out.Update(1.0f / 120.0f);
    }
    EXPECT_TRUE(out.IsPlaying(music));
    EXPECT_FALSE(out.IsPlaying(click));
    out.Stop(music);
    EXPECT_EQ(out.GetState(music), VoiceState::kEnded);
    // Both earlier voices are over by now; a new id keeps a stale one from steering this voice.
    const VoiceId again = out.Play(Clip(0.1), 1.0f, true);
    EXPECT_NE(again, music);
    EXPECT_NE(again, click);
    // Calls on ended or unknown voices are harmless.
    out.Pause(music);
    out.Resume(12345);
    out.SetVolume(click, 0.5f);
    EXPECT_EQ(out.GetState(0), VoiceState::kEnded);
}

TEST(NullOutput, NothingToPlayGivesNoVoice) {
    NullOutput out;
    EXPECT_EQ(out.Play(nullptr, 1.0f, false), 0u);
    EXPECT_EQ(out.Play(std::make_shared<AudioClip>(), 1.0f, false), 0u);
    EXPECT_EQ(out.Play(Clip(0.1, 0), 1.0f, false), 0u);
}

}  // namespace
}  // namespace engine
