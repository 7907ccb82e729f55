/*
 * Holds a sound's samples, either given at construction or made once on first request, with an
 * atomic state that tells other threads how far the making has got.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string n, int rate, std::vector<int16_t> samples)
    : name(std::move(n)),
      sampleRate(rate),
      count_(samples.size()),
      state_(kReady),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string n, int rate, size_t sampleCount, SampleMaker make)
    : name(std::move(n)), sampleRate(rate), count_(sampleCount), make_(std::move(make)), state_(kWaiting) {}

const std::vector<int16_t>& AudioClip::Samples() const {
    if (state_.load() == kReady)
        return samples_;
    std::call_once(once_, [this] {
        state_ = kMaking;
        samples_ = make_();
        if (samples_.size() != count_) {
            // The length is promised to whoever played the clip before it was made: keep to it.
            LogError("audio clip " + name + ": made " + std::to_string(samples_.size()) + " samples, not " +
                     std::to_string(count_));
            samples_.resize(count_, 0);
        }
        // Set last, after any resize: a thread that sees kReady reads samples_ without going
        // through call_once, so the vector must not change afterwards.
        state_ = kReady;
    });
    return samples_;
}

}  // namespace engine
