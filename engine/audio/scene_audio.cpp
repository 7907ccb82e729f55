/*
 * Carries out a source's queued commands in order, so Play followed by Pause leaves a new voice
 * paused. A voice of 0 means none, and commands other than Play then do nothing.
 */
#include "engine/audio/scene_audio.h"

#include "engine/audio/audio_output.h"
#include "engine/scene/components.h"

namespace engine {

void ApplyAudioCommands(AudioOutput& output, AudioSource& source) {
    for (AudioSource::Command c : source.pending) {
        switch (c) {
            case AudioSource::Command::kPlay:
                // The old voice is stopped first, or it would play on with no id left to reach it.
                if (source.voice != 0)
                    output.Stop(source.voice);
                source.voice = source.clip ? output.Play(source.clip, source.volume, source.loop) : 0;
                break;
            case AudioSource::Command::kPause:
                if (source.voice != 0)
                    output.Pause(source.voice);
                break;
            case AudioSource::Command::kUnPause:
                if (source.voice != 0)
                    output.Resume(source.voice);
                break;
            case AudioSource::Command::kStop:
                if (source.voice != 0)
                    output.Stop(source.voice);
                source.voice = 0;
                break;
        }
    }
    // Emptied so that no command runs twice.
    source.pending.clear();
}

}  // namespace engine
