// A sound in memory: mono 16-bit PCM. Clips are shared (std::shared_ptr<const AudioClip>) between the
// scene's audio sources and the output that plays them.
//
// A clip's rate and length are known when it is made; its samples may come later: a clip made with a
// maker has them made the first time they are asked for, or on worker threads by whoever starts that
// early (MakeSoundsOnWorkerThreads). An output that only keeps time (the null output) never needs them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// Makes a clip's samples: the clip's SampleCount of them, the same on every call.
using SampleMaker = std::function<std::vector<int16_t>()>;

class AudioClip {
public:
    /// A clip of the samples given.
    explicit AudioClip(std::string name = {}, int sampleRate = 44100, std::vector<int16_t> samples = {});
    /// A clip of `sampleCount` samples that `make` makes when they are first needed.
    AudioClip(std::string name, int sampleRate, size_t sampleCount, SampleMaker make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string name;
    const int sampleRate;  ///< samples per second

    size_t SampleCount() const { return count_; }
    /// Length in seconds; 0 for an empty clip or a bad rate.
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(count_) / sampleRate : 0.0; }

    /// The samples (mono, SampleCount of them). Made now on the caller's thread when no one has
    /// started making them; waits for whoever is making them otherwise. Kept for the clip's life.
    const std::vector<int16_t>& Samples() const;
    /// True once the samples are made. Never waits.
    bool Ready() const { return state_.load() == kReady; }
    /// True once someone has started making the samples (or they are made). Never waits.
    bool Started() const { return state_.load() != kWaiting; }

private:
    enum State : int { kWaiting, kMaking, kReady };

    const size_t count_;
    const SampleMaker make_;
    mutable std::once_flag once_;
    mutable std::atomic<int> state_;
    mutable std::vector<int16_t> samples_;
};

}  // namespace engine
