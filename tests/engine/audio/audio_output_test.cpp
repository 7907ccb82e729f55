#include "engine/audio/audio_output.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Clip(double seconds, int rate) {
    return std::make_shared<const AudioClip>("tone", rate,
                                             std::vector<int16_t>(static_cast<size_t>(seconds * rate), 100));
}

// Whatever output this machine gives (OpenAL with a device, the null output without), a voice plays,
// pauses, resumes and stops as the interface says.
TEST(CreateAudioOutput, GivesAWorkingOutput) {
    const auto out = CreateAudioOutput();
    ASSERT_NE(out, nullptr);
    std::printf("audio output: %s\n", out->Name());
    const auto clip = Clip(2.0, 22050);
    const VoiceId voice = out->Play(clip, 0.0f, false);  // silent: the test machine may have speakers
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(out->IsPlaying(voice));
    out->Pause(voice);
    EXPECT_EQ(out->GetState(voice), VoiceState::kPaused);
    out->Resume(voice);
    EXPECT_TRUE(out->IsPlaying(voice));
    out->Stop(voice);
    out->Update(0.0f);
    EXPECT_EQ(out->GetState(voice), VoiceState::kEnded);
}

}  // namespace
}  // namespace engine
