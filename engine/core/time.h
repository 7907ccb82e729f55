// Frame time as the game reads it. The frame loop fills one FrameTime per frame.
#pragma once

#include <cstdint>

namespace engine {

struct FrameTime {
    float deltaTime = 0.0f;          ///< scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  ///< real seconds of this frame
    double time = 0.0;               ///< scaled seconds since start
    double unscaledTime = 0.0;       ///< real seconds since start
    uint64_t frameCount = 0;         ///< frames completed before this one
    float timeScale = 1.0f;

    /// Advances by one frame of `realSeconds`.
    void Advance(float realSeconds) {
        unscaledDeltaTime = realSeconds;
        deltaTime = realSeconds * timeScale;
        time += deltaTime;
        unscaledTime += realSeconds;
        ++frameCount;
    }
};

/// Headless runs step exactly this much per frame.
inline constexpr float kHeadlessStep = 1.0f / 120.0f;
/// Desktop frame time is capped here so a stall does not tunnel a shot through the board.
inline constexpr float kMaxFrameStep = 0.1f;

}  // namespace engine
