// The OpenAL back end's own bookkeeping. OpenAL Soft's null driver (mixing with no speakers) is used
// unless ALSOFT_DRIVERS says otherwise, so the tests run the same on machines with and without sound.
#include "engine/audio/openal_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

namespace engine {
namespace {

// OpenAL Soft reads its driver list once, at the first device opened in the process, so this is set
// before any test runs.
const bool kNullDriverUnlessChosen = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

std::shared_ptr<const AudioClip> Clip(double seconds) {
    return std::make_shared<const AudioClip>("silence", 22050,
                                             std::vector<int16_t>(static_cast<size_t>(seconds * 22050), 0));
}

class OpenAlTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kNullDriverUnlessChosen);
        out_ = OpenAlOutput::Create();
        if (!out_) {
            GTEST_SKIP() << "OpenAL opens no device here";
        }
    }
    std::unique_ptr<OpenAlOutput> out_;
};

TEST_F(OpenAlTest, FullPoolTakesTheOldestOneShotAndNeverALoop) {
    const size_t n = out_->SourceCount();
    ASSERT_GE(n, 2u);
    const auto clip = Clip(5.0);
    const VoiceId music = out_->Play(clip, 0.0f, true);
    std::vector<VoiceId> effects;
    for (size_t i = 1; i < n; ++i) {
        effects.push_back(out_->Play(clip, 0.0f, false));
        ASSERT_NE(effects.back(), 0u);
    }
    const VoiceId extra = out_->Play(clip, 0.0f, false);
    ASSERT_NE(extra, 0u);
    EXPECT_TRUE(out_->IsPlaying(extra));
    EXPECT_TRUE(out_->IsPlaying(music));
    EXPECT_EQ(out_->GetState(effects.front()), VoiceState::kEnded);
    EXPECT_TRUE(out_->IsPlaying(effects.back()));

    // With every source on a loop there is nothing to take.
    for (const VoiceId v : effects) {
        out_->Stop(v);
    }
    out_->Stop(extra);
    for (size_t i = 1; i < n; ++i) {
        ASSERT_NE(out_->Play(clip, 0.0f, true), 0u);
    }
    EXPECT_EQ(out_->Play(clip, 0.0f, false), 0u);
    EXPECT_TRUE(out_->IsPlaying(music));
}

TEST_F(OpenAlTest, AClipStillBeingMadeWaitsOnItsSourceWithoutHoldingUpAFrame) {
    // A worker makes the samples and is held until the test lets it finish.
    std::promise<void> finish;
    std::shared_future<void> finished = finish.get_future().share();
    const auto clip = std::make_shared<const AudioClip>("made beside", 22050, 22050, [finished] {
        finished.wait();
        return std::vector<int16_t>(22050, 0);
    });
    std::thread worker([clip] { clip->Samples(); });
    while (!clip->Started()) std::this_thread::yield();

    const VoiceId voice = out_->Play(clip, 0.0f, true);
    ASSERT_NE(voice, 0u);
    out_->Update(0.01f);
    out_->Update(0.01f);  // returns although the samples are not made
    EXPECT_TRUE(out_->IsPlaying(voice));
    EXPECT_EQ(out_->BufferCount(), 0u);
    out_->Pause(voice);
    EXPECT_EQ(out_->GetState(voice), VoiceState::kPaused);
    out_->Resume(voice);

    finish.set_value();
    worker.join();
    out_->Update(0.01f);
    EXPECT_EQ(out_->BufferCount(), 1u);
    EXPECT_TRUE(out_->IsPlaying(voice));
}

TEST_F(OpenAlTest, AClipNoOneMakesIsMadeAFrameAfterItIsPlayed) {
    auto makes = std::make_shared<std::atomic<int>>(0);
    const auto clip = std::make_shared<const AudioClip>("made on need", 22050, 2205, [makes] {
        ++*makes;
        return std::vector<int16_t>(2205, 0);
    });
    const VoiceId voice = out_->Play(clip, 0.0f, false);
    out_->Update(0.01f);  // the frame that played it: its samples are not made yet
    EXPECT_EQ(*makes, 0);
    EXPECT_TRUE(out_->IsPlaying(voice));
    out_->Update(0.01f);
    EXPECT_EQ(*makes, 1);
    EXPECT_EQ(out_->BufferCount(), 1u);
}

TEST_F(OpenAlTest, OneShotEndsOnItsOwnAndBuffersGoWithTheirClips) {
    auto shortClip = Clip(0.05);
    auto other = Clip(0.05);
    const VoiceId a = out_->Play(shortClip, 0.0f, false);
    const VoiceId b = out_->Play(shortClip, 0.0f, false);
    out_->Play(other, 0.0f, false);
    EXPECT_EQ(out_->BufferCount(), 2u);  // one per clip, shared by its voices
    EXPECT_TRUE(out_->IsPlaying(a));

    // The device plays in real time; wait well past the clip's end.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    out_->Update(0.4f);
    EXPECT_EQ(out_->GetState(a), VoiceState::kEnded);
    EXPECT_EQ(out_->GetState(b), VoiceState::kEnded);
    shortClip.reset();
    other.reset();
    out_->Update(0.0f);
    EXPECT_EQ(out_->BufferCount(), 0u);
}

// Counts what is read from it; silence.
class CountedStream final : public SampleStream {
public:
    explicit CountedStream(std::shared_ptr<std::atomic<size_t>> read) : read_(std::move(read)) {}
    void Read(int16_t* out, size_t count) override {
        std::fill(out, out + count, int16_t{0});
        *read_ += count;
    }

private:
    std::shared_ptr<std::atomic<size_t>> read_;
};

TEST(OpenAlStream, AStreamedClipIsReadAsItPlaysAndNeverHeldWhole) {
    ASSERT_TRUE(kNullDriverUnlessChosen);
    constexpr size_t kChunk = 256;  // about 12 ms a buffer at 22050 Hz, so the ring turns over quickly
    std::unique_ptr<OpenAlOutput> out = OpenAlOutput::Create(kChunk);
    if (!out)
        GTEST_SKIP() << "OpenAL opens no device here";
    auto read = std::make_shared<std::atomic<size_t>>(0);
    auto streamed = [read](size_t samples) {
        return std::make_shared<const AudioClip>(
            "streamed", 22050, samples, StreamedSamples{[read] {
                return StreamOpener([read] { return std::make_unique<CountedStream>(read); });
            }});
    };
    const auto loop = streamed(2205);  // 0.1 s, played round and round
    loop->Prepare();                   // so that it starts at once
    const VoiceId music = out->Play(loop, 0.0f, true);
    ASSERT_NE(music, 0u);
    const size_t ring = read->load();
    EXPECT_GT(ring, 0u);
    EXPECT_LE(ring, OpenAlOutput::kStreamBuffers * kChunk);
    EXPECT_EQ(out->BufferCount(), 0u);  // no whole copy
    const VoiceId once = out->Play(streamed(1000), 0.0f, false);
    for (int frame = 0; frame < 30; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        out->Update(0.01f);
    }
    EXPECT_GT(read->load(), 2205u + 1000u + ring);  // refilled as it played, past the loop's end
    EXPECT_TRUE(out->IsPlaying(music));
    EXPECT_EQ(out->GetState(once), VoiceState::kEnded);  // read to its end only, then over
    out->Pause(music);
    EXPECT_EQ(out->GetState(music), VoiceState::kPaused);
    out->Resume(music);
    out->Stop(music);
    EXPECT_EQ(out->GetState(music), VoiceState::kEnded);
}

}  // namespace
}  // namespace engine
