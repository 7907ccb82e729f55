// A sound in memory: mono 16-bit PCM. Clips are shared (std::shared_ptr<const AudioClip>) between the
// scene's audio sources and the output that plays them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;        ///< samples per second
    std::vector<int16_t> samples;  ///< mono

    /// Length in seconds; 0 for an empty clip or a bad rate.
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace engine
