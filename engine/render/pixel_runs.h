// Images packed as runs of pixels, for pictures kept a while before anything draws them: a repeated
// pixel (the clear around a shape, a flat fill) is kept once with its count, the rest as it is. The
// game's painted pictures pack to about half, and unpacking runs at the speed of a copy.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace engine {

struct PackedPixels {
    int width = 0;
    int height = 0;
    /// Records, each a 16-bit little-endian head and its pixels: a head with the top bit set is a
    /// run of (low 15 bits + 1) copies of the one pixel that follows; without it, that many pixels
    /// follow as they are.
    std::vector<uint8_t> bytes;
};

PackedPixels PackPixels(const RgbaImage& image);
/// The image PackPixels packed; an empty image for bytes that do not hold one.
RgbaImage UnpackPixels(const PackedPixels& packed);

}  // namespace engine
