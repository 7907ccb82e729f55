// Real time between frames, from the steady high-resolution clock.
#pragma once

#include <chrono>

#include "engine/core/time.h"

namespace engine {

class FrameClock {
public:
    FrameClock() : last_(std::chrono::steady_clock::now()) {}

    /// Seconds since the previous Tick (or since construction), at most kMaxFrameStep, so one
    /// stalled frame does not move the game a long way at once.
    float Tick() {
        const auto now = std::chrono::steady_clock::now();
        const float seconds = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return seconds < kMaxFrameStep ? seconds : kMaxFrameStep;
    }

    /// Seconds since an arbitrary fixed start, for measuring.
    static double Now() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

private:
    std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
