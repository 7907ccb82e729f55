// The OpenAL back end (OpenAL Soft on the desktop; the browser's Web Audio through Emscripten).
//
// Implemented features:
//  - The default device and one context, opened on creation.
//  - A fixed pool of sources; when every source is busy, a new sound takes the source of the oldest
//    voice that does not loop (a loop, the music, is never cut off for an effect).
//  - One buffer per clip, made on the clip's first play and freed once no one holds the clip.
//  - A clip whose samples are not made yet never holds up the frame: its voice takes a source at
//    once and waits on it, counting as playing, until a later Update finds the samples made (by a
//    worker) or makes them itself when no one has started; then it starts from the beginning.
//  - A streamed clip (the music) plays from a small ring of buffers that Update refills from the
//    clip's stream, so neither this program nor the device holds it whole. A stream that ran dry
//    (a long stall between frames) starts again where it stopped.
//  - Play, pause, resume, stop, volume, per-voice state.
// Not implemented: positional sound.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

class OpenAlOutput final : public AudioOutput {
public:
    /// Samples in each of a streamed voice's buffers, unless told otherwise. The browser makes the
    /// music's samples on the page's one thread as a buffer is played out: a short buffer keeps the
    /// frame that refills it short.
    static constexpr size_t kStreamChunk = 2048;
    /// A streamed voice's ring of buffers: 16 of kStreamChunk are 1.5 s of the music ahead, more
    /// than any stall between frames, in 64 KiB.
    static constexpr int kStreamBuffers = 16;

    /// Opens the default device. Nothing when there is none (or it cannot take a context).
    /// `streamChunk` is the length of a streamed voice's buffers, in samples.
    static std::unique_ptr<OpenAlOutput> Create(size_t streamChunk = kStreamChunk);
    ~OpenAlOutput() override;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    VoiceState GetState(VoiceId voice) const override;
    void Update(float seconds) override;
    const char* Name() const override { return "OpenAL"; }

    /// Sources in the pool.
    size_t SourceCount() const { return sources_.size(); }
    /// Clip buffers held.
    size_t BufferCount() const { return buffers_.size(); }

private:
    struct Voice {
        size_t source = 0;  ///< index into sources_
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool waiting = false;  ///< for the clip's samples: nothing is on the source yet
        bool held = false;     ///< paused while waiting
        bool askedThisFrame = false;
        std::unique_ptr<SampleStream> stream;  ///< a streamed clip's, once started
        std::vector<unsigned int> ring;        ///< a streamed clip's buffers
        size_t left = 0;                       ///< samples of a streamed one-shot not yet queued
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned int buffer = 0;
    };

    OpenAlOutput() = default;
    unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Release(std::map<VoiceId, Voice>::iterator it);
    /// Puts the clip's buffer on the voice's source and starts it; false when OpenAL refuses it.
    bool Start(Voice& voice);
    void StartWaitingVoices();
    /// Starts a streamed clip's voice: its ring filled, queued and played.
    bool StartStream(Voice& voice);
    /// Fills `buffer` with the stream's next stretch; false when a one-shot has nothing left.
    bool FillFromStream(Voice& voice, unsigned int buffer);
    /// Refills the buffers streamed voices have played, and restarts a stream that ran dry.
    void RefillStreams();
    /// Lets go of voices that have ended and of buffers whose clip is gone.
    void ReleaseEnded();
    const Voice* Find(VoiceId voice) const;

    void* device_ = nullptr;   // ALCdevice*, kept opaque so the header needs no AL headers
    void* context_ = nullptr;  // ALCcontext*
    std::vector<unsigned int> sources_;
    std::vector<bool> sourceBusy_;
    std::map<VoiceId, Voice> voices_;  // ordered by id, so the first non-loop is the oldest
    std::map<const AudioClip*, Buffer> buffers_;
    VoiceId nextId_ = 1;
    size_t streamChunk_ = kStreamChunk;
    std::vector<int16_t> streamScratch_;
};

}  // namespace engine
