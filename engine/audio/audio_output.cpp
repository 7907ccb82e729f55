/*
 * Chooses the device back end at compile time, and at run time falls back to the silent output
 * when that back end's Create returns null.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio/null_output.h"
#include "engine/core/log.h"
#ifdef __EMSCRIPTEN__
#include "engine/audio/openal_output.h"
#else
#include "engine/audio/sdl_output.h"
#endif

namespace engine {

std::unique_ptr<AudioOutput> CreateAudioOutput() {
#ifdef __EMSCRIPTEN__
    if (auto openAl = OpenAlOutput::Create()) {
        return openAl;
    }
#else
    if (auto sdl = SdlAudioOutput::Create()) {
        return sdl;
    }
#endif
    // Static, so later calls that also fall back log nothing.
    static bool warned = false;
    if (!warned) {
        warned = true;
        LogWarning("no sound device: playing silently");
    }
    return std::make_unique<NullOutput>();
}

}  // namespace engine
