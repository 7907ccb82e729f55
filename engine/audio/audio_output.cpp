/*
 * Chooses the sound back end: OpenAL if its output can be created, otherwise a silent one.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio/null_output.h"
#include "engine/audio/openal_output.h"
#include "engine/core/log.h"

namespace engine {

std::unique_ptr<AudioOutput> CreateAudioOutput() {
    if (auto openAl = OpenAlOutput::Create()) {
        return openAl;
    }
    // Static, so later fallbacks don't repeat the warning.
    static bool warned = false;
    if (!warned) {
        warned = true;
        LogWarning("no sound device: playing silently");
    }
    return std::make_unique<NullOutput>();
}

}  // namespace engine
