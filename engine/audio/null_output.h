// The silent audio back end: no device, only the bookkeeping, so headless runs see the same voice
// states a real device would give.
//
// Implemented features:
//  - Play, pause, resume, stop, volume, per-voice state.
//  - A voice that does not loop ends once Update has been given the clip's length in seconds of
//    playing (paused time does not count); a looping voice plays until stopped.
#pragma once

#include <map>

#include "engine/audio/audio_output.h"

namespace engine {

class NullOutput final : public AudioOutput {
public:
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    VoiceState GetState(VoiceId voice) const override;
    void Update(float seconds) override;
    const char* Name() const override { return "null"; }
    bool PlaysSamples() const override { return false; }

    /// Voices playing or paused.
    size_t VoiceCount() const { return voices_.size(); }
    /// Volume of a live voice; 0 when it has ended.
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  ///< seconds played
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
