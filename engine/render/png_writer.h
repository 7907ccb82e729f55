// PNG output for screenshots (stb_image_write).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/render/image.h"

namespace engine {

/// The PNG file bytes of `image` (RGBA, 8 bits a channel); empty when the image is empty.
std::vector<uint8_t> EncodePng(const RgbaImage& image);

/// Writes `image` to `path` as a PNG; on failure (an empty image, a file that cannot be written)
/// what went wrong.
Status WritePng(const RgbaImage& image, const std::string& path);

}  // namespace engine
