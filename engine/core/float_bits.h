// A float's bit pattern, for keys and exact comparisons (+0 and -0 differ, a NaN equals itself).
#pragma once

#include <cstdint>
#include <cstring>

namespace engine {

/// The bits of `f`. (std::bit_cast is missing from the browser toolchain's library.)
inline uint32_t FloatBits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace engine
