// Carries out the sound commands that scripts gave their audio sources this frame.
#pragma once

namespace engine {

class AudioOutput;
struct AudioSource;

/// Plays, pauses, resumes or stops the source's voice as its pending commands ask, then clears
/// them. Play restarts the clip from its beginning on a new voice.
void ApplyAudioCommands(AudioOutput& output, AudioSource& source);

}  // namespace engine
