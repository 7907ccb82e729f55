// Clips whose samples come later: their length is known at once, the samples are made once, by
// whoever asks first, and a silent output plays them through without ever asking.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/null_output.h"

namespace engine {
namespace {

// A clip that promises 500 samples at 1000 Hz, half a second, and counts the runs of its maker.
// `made` is how many samples the maker really returns, so a test can break the promise.
struct Counted {
    std::shared_ptr<std::atomic<int>> makes = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<const AudioClip> clip;

    explicit Counted(size_t made = 500) {
        // The maker holds its own share of the counter and not `this`, so the clip may outlive
        // this struct.
        auto count = makes;
        clip = std::make_shared<const AudioClip>("later", 1000, 500, [count, made] {
            ++*count;
            return std::vector<int16_t>(made, 7);
        });
    }
};

TEST(AudioClip, IsTimedWithoutItsSamplesAndMakesThemOnceWhenAsked) {
    Counted c;
    EXPECT_DOUBLE_EQ(c.clip->Seconds(), 0.5);
    EXPECT_FALSE(c.clip->Started());
    EXPECT_FALSE(c.clip->Ready());

    // One slot for each thread, sized beforehand, so the threads write without a lock and their
    // references stay valid.
    std::vector<const std::vector<int16_t>*> got(6);
    std::vector<std::thread> threads;
    for (auto& g : got) threads.emplace_back([&c, &g] { g = &c.clip->Samples(); });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(*c.makes, 1);
    EXPECT_TRUE(c.clip->Ready());
    // Equal addresses show that all callers share one vector, not equal copies.
    for (const auto* g : got) EXPECT_EQ(g, got[0]);
    EXPECT_EQ(got[0]->size(), 500u);
}

TEST(AudioClip, KeepsTheLengthItPromisedWhenTheMakerGivesAnother) {
    for (const size_t made : {100u, 900u}) {
        Counted c(made);
        EXPECT_EQ(c.clip->Samples().size(), 500u) << made;
    }
}

TEST(AudioClip, TheSilentOutputPlaysAClipToItsEndWithoutMakingIt) {
    Counted c;
    NullOutput out;
    const VoiceId voice = out.Play(c.clip, 1.0f, false);
    ASSERT_NE(voice, 0u);
    // Leaves 0.2 s of the 0.5 s; the second step passes the end.
    out.Update(0.3f);
    EXPECT_TRUE(out.IsPlaying(voice));
    out.Update(0.3f);
    EXPECT_EQ(out.GetState(voice), VoiceState::kEnded);
    EXPECT_EQ(*c.makes, 0);
}

}  // namespace
}  // namespace engine
