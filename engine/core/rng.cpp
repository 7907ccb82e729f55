/*
 * Expands one seed into four state words and derives integers and floats from them. The integer
 * and float draws all go through NextU64 and share one sequence. An extra or missing draw
 * therefore shifts every later result.
 */
#include "engine/core/rng.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Rng::Seed(uint64_t seed) {
    uint64_t x = seed;
    // Each call advances x, so the four words differ. An all-zero state would make NextU64 return
    // 0 forever.
    for (auto& s : s_) s = SplitMix(x);
}

uint64_t Rng::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Rng::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened before subtracting, since INT_MIN to INT_MAX would overflow int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the draw unbiased.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    // For a span of 6, limit is 2^64 - 4, so the top four values are redrawn.
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Rng::Value() {
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
    return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f);
}

float Rng::Range(float minInclusive, float maxInclusive) {
    const float u = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);  // [0, 1]
    return minInclusive + (maxInclusive - minInclusive) * u;
}

}  // namespace engine
