// A sound in memory: mono 16-bit PCM. Clips are shared (std::shared_ptr<const AudioClip>) between the
// scene's audio sources and the output that plays them.
//
// A clip's rate and length are known when it is made; its samples may come later: a clip made with a
// maker has them made the first time they are asked for, or on worker threads by whoever starts that
// early (Prepare). An output that only keeps time (the null output) never needs them.
//
// A streamed clip is never held whole: an output reads it a stretch at a time from a SampleStream
// (a long loop, the music, would otherwise sit in memory twice, once here and once in the device's
// copy). What it needs before its first sample is made once, by Prepare.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// Makes a clip's samples: the clip's SampleCount of them, the same on every call.
using SampleMaker = std::function<std::vector<int16_t>()>;

/// Reads a streamed clip's samples in order. Past the clip's end a stream goes on from its start, so
/// a loop is read without a seam.
class SampleStream {
public:
    virtual ~SampleStream() = default;
    /// Writes the next `count` samples to `out`.
    virtual void Read(int16_t* out, size_t count) = 0;
};

/// Opens a stream at a clip's first sample; each stream reads the same samples.
using StreamOpener = std::function<std::unique_ptr<SampleStream>()>;
/// Makes what a streamed clip needs before its first sample (this may take a while) and returns how
/// to open streams on it.
using StreamPreparer = std::function<StreamOpener()>;

/// How a streamed clip is made (a tag, so that its constructor reads as such).
struct StreamedSamples {
    StreamPreparer prepare;
};

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    /// A clip of the samples given.
    explicit AudioClip(std::string name = {}, int sampleRate = 44100, std::vector<int16_t> samples = {});
    /// A clip of `sampleCount` samples that `make` makes when they are first needed.
    AudioClip(std::string name, int sampleRate, size_t sampleCount, SampleMaker make);
    /// A streamed clip of `sampleCount` samples.
    AudioClip(std::string name, int sampleRate, size_t sampleCount, StreamedSamples streamed);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string name;
    const int sampleRate;  ///< samples per second

    size_t SampleCount() const { return count_; }
    /// Length in seconds; 0 for an empty clip or a bad rate.
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(count_) / sampleRate : 0.0; }

    /// True for a clip an output should read through OpenStream rather than take whole.
    bool Streamed() const { return static_cast<bool>(prepare_); }

    /// Makes what playing needs: the samples, or a streamed clip's preparation. Made now on the
    /// caller's thread when no one has started; waits for whoever is making them otherwise.
    void Prepare() const;
    /// The samples (mono, SampleCount of them), made as Prepare makes them and kept for the clip's
    /// life. A streamed clip reads them whole from a stream here, for tools and tests: outputs stream.
    const std::vector<int16_t>& Samples() const;
    /// A stream at the clip's first sample; prepares the clip first if no one has. A clip that is not
    /// streamed gives a stream over its samples, which keeps a shared clip alive (one that is not
    /// shared must outlive it).
    std::unique_ptr<SampleStream> OpenStream() const;
    /// True once Prepare's work is done. Never waits.
    bool Ready() const { return state_.load() == kReady; }
    /// True once someone has started Prepare's work (or it is done). Never waits.
    bool Started() const { return state_.load() != kWaiting; }

private:
    enum State : int { kWaiting, kMaking, kReady };

    const size_t count_;
    const SampleMaker make_;
    const StreamPreparer prepare_;
    mutable std::once_flag once_;
    mutable std::atomic<int> state_;
    mutable std::vector<int16_t> samples_;
    mutable StreamOpener opener_;       ///< a streamed clip's, once prepared
    mutable std::once_flag readWhole_;  ///< a streamed clip's samples read whole for Samples()
};

}  // namespace engine
