/*
 * Makes a clip's samples once, however many threads ask for them. Prepare does the work under a
 * once flag and then marks the clip ready; Samples and OpenStream both go through it first. A held
 * clip is read through HeldStream, a streamed one through the opener its preparation returned.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {

// Reads a clip that is held whole, round and round.
class HeldStream final : public SampleStream {
public:
    HeldStream(std::shared_ptr<const AudioClip> clip, const std::vector<int16_t>& samples)
        : clip_(std::move(clip)), samples_(samples) {}

    void Read(int16_t* out, size_t count) override {
        // With no samples n would stay 0 and the loop below would never end, so an empty clip
        // reads as silence.
        if (samples_.empty()) {
            std::fill(out, out + count, int16_t{0});
            return;
        }
        while (count > 0) {
            // Copies up to the clip's end, then wraps: with 5 samples, at_ 3 and count 4, it
            // copies 2, goes back to 0 and copies 2 more, leaving at_ at 2.
            const size_t n = std::min(count, samples_.size() - at_);
            std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(at_), n, out);
            out += n;
            count -= n;
            at_ = (at_ + n) % samples_.size();
        }
    }

private:
    const std::shared_ptr<const AudioClip> clip_;  // holds samples_
    const std::vector<int16_t>& samples_;
    size_t at_ = 0;
};

}  // namespace

AudioClip::AudioClip(std::string n, int rate, std::vector<int16_t> samples)
    : name(std::move(n)),
      sampleRate(rate),
      count_(samples.size()),
      state_(kReady),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string n, int rate, size_t sampleCount, SampleMaker make)
    : name(std::move(n)), sampleRate(rate), count_(sampleCount), make_(std::move(make)), state_(kWaiting) {}

AudioClip::AudioClip(std::string n, int rate, size_t sampleCount, StreamedSamples streamed)
    : name(std::move(n)),
      sampleRate(rate),
      count_(sampleCount),
      prepare_(std::move(streamed.prepare)),
      state_(kWaiting) {}

void AudioClip::Prepare() const {
    if (state_.load() == kReady)
        return;
    std::call_once(once_, [this] {
        state_ = kMaking;
        if (prepare_) {
            opener_ = prepare_();
        } else {
            samples_ = make_ ? make_() : std::vector<int16_t>();
            if (samples_.size() != count_) {
                // The length is promised to whoever played the clip before it was made: keep to it.
                LogError("audio clip " + name + ": made " + std::to_string(samples_.size()) +
                         " samples, not " + std::to_string(count_));
                samples_.resize(count_, 0);
            }
        }
        // Set last, so a thread that sees kReady also sees the finished samples_ or opener_.
        state_ = kReady;
    });
}

const std::vector<int16_t>& AudioClip::Samples() const {
    Prepare();
    if (prepare_) {
        // Needs its own flag, since Prepare only sets opener_ for a streamed clip. Without an
        // opener the samples stay zero.
        std::call_once(readWhole_, [this] {
            samples_.resize(count_);
            if (opener_)
                opener_()->Read(samples_.data(), count_);
        });
    }
    return samples_;
}

std::unique_ptr<SampleStream> AudioClip::OpenStream() const {
    Prepare();
    if (prepare_ && opener_)
        return opener_();
    // For a clip that no shared_ptr owns, lock gives null where shared_from_this would throw.
    return std::make_unique<HeldStream>(weak_from_this().lock(), Samples());
}

}  // namespace engine
