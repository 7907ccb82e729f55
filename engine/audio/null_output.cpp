/*
 * Keeps time for voices without making sound: Play files each under a new id, Update moves it on,
 * and an id no longer in the map reads as ended.
 */
#include "engine/audio/null_output.h"

#include "engine/core/math.h"

namespace engine {

VoiceId NullOutput::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    // Seconds() is also 0 for a bad sample rate; a looping voice of such a clip would otherwise
    // count as playing until stopped.
    if (!clip || clip->Seconds() <= 0.0) {
        return 0;
    }
    const VoiceId id = nextId_++;
    voices_[id] = Voice{clip, 0.0, Clamp01(volume), loop, false};
    return id;
}

void NullOutput::Pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = true;
    }
}

void NullOutput::Resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = false;
    }
}

void NullOutput::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullOutput::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = Clamp01(volume);
    }
}

VoiceState NullOutput::GetState(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return VoiceState::kEnded;
    }
    return it->second.paused ? VoiceState::kPaused : VoiceState::kPlaying;
}

float NullOutput::VolumeOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void NullOutput::Update(float seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            v.position += seconds;
        }
        // A 1.0 s clip stepped by 0.4 s goes on the third update, at 1.2. Loops skip this test, so
        // their position just grows. erase returns the next voice, hence no ++it there.
        if (!v.loop && v.position >= v.clip->Seconds()) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
