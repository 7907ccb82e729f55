// The desktop loop's game clock: real time cut into the same fixed steps a headless run takes, so a
// windowed game moves exactly as its replay does and the drawing rate is free to follow the display.
#pragma once

#include <cmath>

#include "engine/core/time.h"

namespace engine {

class FixedSteps {
public:
    explicit FixedSteps(float step = kHeadlessStep) : step_(step) {}

    /// How many steps `realSeconds` (capped at kMaxFrameStep) is worth, at least one: a frame
    /// shown a little early borrows from the next, so over time the steps keep pace with real time.
    int Advance(float realSeconds) {
        owed_ += realSeconds < kMaxFrameStep ? realSeconds : kMaxFrameStep;
        int steps = static_cast<int>(std::lround(owed_ / step_));
        if (steps < 1)
            steps = 1;
        owed_ -= static_cast<float>(steps) * step_;
        if (owed_ < -step_)
            owed_ = -step_;
        return steps;
    }

    float step() const { return step_; }

private:
    float step_;
    float owed_ = 0.0f;  ///< real seconds not yet stepped (negative: stepped ahead)
};

}  // namespace engine
