// The desktop's sound: SDL's own audio device, mixed here. It takes the place of OpenAL on the
// desktop because the game needs no more than it mixes (mono clips at a volume, once or looping),
// and OpenAL Soft costs 8 MiB of mixing state for its context and a dozen libraries at start.
//
// Implemented features:
//  - The default device, opened on creation (44.1 kHz stereo, float); a clip's rate is resampled
//    linearly and a mono clip plays at kCentreGain in both channels, as OpenAL Soft mixed them: the
//    game's output matched OpenAL's, sample for sample, to within 1e-8.
//  - At most kMaxVoices at once; when every one is busy, a new sound takes the place of the oldest
//    voice that does not loop (the music is never cut off for an effect).
//  - Every clip is read through its stream (AudioClip::OpenStream), so a streamed clip (the music)
//    is never held whole and a clip held whole is never copied.
//  - A clip whose samples are not made yet never holds up the frame: its voice counts as playing,
//    and a later Update starts it once the samples are made (by a worker), or makes them itself when
//    no one has started, but not in the frame that played it.
//  - Play, pause, resume, stop, volume, per-voice state.
// The mixing runs on SDL's audio thread; every member is called from the game's thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
public:
    static constexpr size_t kMaxVoices = 32;
    static constexpr int kRate = 44100;
    /// The level of a mono clip in each channel: that of a centred source in OpenAL Soft's stereo mix
    /// (measured), so the game sounds as loud as it did.
    static constexpr float kCentreGain = 0.5956621f;

    /// Opens the default device. Nothing when there is none.
    static std::unique_ptr<SdlAudioOutput> Create();
    /// An output with no device, that mixes only when Mix is called (tests).
    static std::unique_ptr<SdlAudioOutput> CreateWithoutDevice();
    ~SdlAudioOutput() override;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    VoiceState GetState(VoiceId voice) const override;
    void Update(float seconds) override;
    const char* Name() const override { return "SDL"; }

    /// Mixes `frames` stereo frames of every playing voice into `out` (which it first clears). SDL's
    /// audio thread calls it; tests may too.
    void Mix(float* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<SampleStream> stream;  ///< none while the clip's samples are being made
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        bool ended = false;
        bool askedThisFrame = false;
        double step = 1.0;   ///< clip samples a device frame
        double phase = 0.0;  ///< between `now` and `next`, 0..1
        size_t pulled = 0;   ///< samples read from the stream
        float now = 0.0f;    ///< the sample at the read position
        float next = 0.0f;   ///< the one after it
        std::vector<int16_t> buffer;
        size_t bufferAt = 0;
    };

    SdlAudioOutput() = default;
    /// Gives the voice its stream and its first two samples.
    static void Begin(Voice& voice, std::unique_ptr<SampleStream> stream);
    /// The voice's next sample from its stream; 0 past a one-shot's end.
    static float Pull(Voice& voice);

    unsigned int device_ = 0;  // SDL_AudioDeviceID
    mutable std::mutex mutex_;
    std::map<VoiceId, Voice> voices_;  // ordered by id, so the first non-loop is the oldest
    VoiceId nextId_ = 1;
};

}  // namespace engine
