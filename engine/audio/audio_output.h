// Sound playback as the engine sees it: voices that play a clip once or in a loop. Back ends:
// SdlAudioOutput (a sound device, desktop), OpenAlOutput (a sound device, browser) and NullOutput
// (silent, for headless runs and machines without sound).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

/// One playing of a clip. Ids are never reused; 0 is no voice.
using VoiceId = uint64_t;

enum class VoiceState {
    kEnded,  ///< finished, stopped, or never existed
    kPlaying,
    kPaused,
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Starts `clip` from its beginning at `volume` (0..1; clamped), once or looping. Returns the new
    /// voice, or 0 when the clip is empty or nothing can play it.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    /// Holds a playing voice where it is. No effect on a voice that is not playing.
    virtual void Pause(VoiceId voice) = 0;
    /// Continues a paused voice from where it was held. No effect on a voice that is not paused.
    virtual void Resume(VoiceId voice) = 0;
    /// Ends a voice at once.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual VoiceState GetState(VoiceId voice) const = 0;
    /// Call once per frame with the real seconds that passed: ended voices are let go, and the null
    /// output advances its voices by that time.
    virtual void Update(float seconds) = 0;
    /// "SDL", "OpenAL" or "null", for log lines.
    virtual const char* Name() const = 0;
    /// False for an output that only keeps time and never reads a clip's samples (the null output).
    virtual bool PlaysSamples() const { return true; }

    /// True from Play until the clip ends (never, for a loop) or the voice is stopped; false while paused.
    bool IsPlaying(VoiceId voice) const { return GetState(voice) == VoiceState::kPlaying; }
};

/// The output on the default sound device when one opens (SDL's on the desktop, OpenAL in the
/// browser); otherwise the null output, with one warning logged per process.
std::unique_ptr<AudioOutput> CreateAudioOutput();

}  // namespace engine
