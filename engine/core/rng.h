// The seeded random source. One per run, so a headless run with the same seed replays exactly.
// The draws are our own arithmetic (not <random>'s distributions), so every standard library and
// the browser build give the same numbers for the same seed.
#pragma once

#include <cstdint>

namespace engine {

class Rng {
public:
    explicit Rng(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    /// 64 random bits (xoshiro256**).
    uint64_t NextU64();
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1).
    float Value();

private:
    uint64_t s_[4] = {};
};

}  // namespace engine
