/*
 * Checks what becomes of sounds played while the loop has no audio output. Play leaves a request
 * in the source's `pending` list, and Frame either keeps it, if ExpectAudio was called, or drops
 * it. Once SetAudio has supplied an output, the next Frame starts the requests still waiting.
 */
#include "engine/platform/engine_loop.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/null_output.h"

namespace engine {
namespace {

TEST(EngineLoop, SoundsAskedBeforeAnOutputComesWaitForIt) {
    EngineLoop loop;
    const NodeRef music = loop.tree().Create("BGM");
    const NodeRef click = loop.tree().Create("Click");
    const auto clip = std::make_shared<AudioClip>("tone", 8000, std::vector<int16_t>(8000, 100));
    loop.tree().SetAudio(music, AudioSource{.clip = clip, .loop = true});
    loop.tree().SetAudio(click, AudioSource{.clip = clip});
    // Must come before the first Frame, which would otherwise discard the requests, as the next
    // test shows.
    loop.ExpectAudio();
    loop.tree().Get(music)->audio->Play();
    loop.tree().Get(click)->audio->Play();
    loop.tree().Get(click)->audio->Stop();  // asked and taken back before the output came
    for (int frame = 0; frame < 3; ++frame) loop.Frame(1.0f / 60.0f, {});
    EXPECT_EQ(loop.tree().Get(music)->audio->pending.size(), 1u);

    NullOutput output;
    loop.SetAudio(&output);
    loop.Frame(1.0f / 60.0f, {});
    EXPECT_EQ(output.VoiceCount(), 1u);  // the music, in the order asked
    EXPECT_EQ(output.GetState(loop.tree().Get(music)->audio->voice), VoiceState::kPlaying);
    // A voice of 0 means none was started: Stop withdrew the click's request while it was still
    // waiting.
    EXPECT_EQ(loop.tree().Get(click)->audio->voice, 0u);
}

TEST(EngineLoop, WithoutAnOutputToComeSoundsAreDropped) {
    EngineLoop loop;
    const NodeRef click = loop.tree().Create("Click");
    loop.tree().SetAudio(click, AudioSource{.clip = std::make_shared<AudioClip>("tone")});
    loop.tree().Get(click)->audio->Play();
    loop.Frame(1.0f / 60.0f, {});
    EXPECT_TRUE(loop.tree().Get(click)->audio->pending.empty());
    NullOutput output;
    // The output arrives one frame too late, so there is no request left for it to play.
    loop.SetAudio(&output);
    loop.Frame(1.0f / 60.0f, {});
    EXPECT_EQ(output.VoiceCount(), 0u);
}

}  // namespace
}  // namespace engine
