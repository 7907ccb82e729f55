// WAV output, so synthesized sounds can be listened to and checked outside the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/status.h"

namespace engine {

/// The bytes of a RIFF WAVE file holding `clip`: PCM, 1 channel, 16 bits, the clip's sample rate.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

/// Writes `clip` to `path` as a WAV file; on failure, "cannot write PATH: why".
Status WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace engine
