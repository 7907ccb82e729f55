// PNG output for screenshots (stb_image_write).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

/// The PNG file bytes of `image` (RGBA, 8 bits a channel); empty when the image is empty.
std::vector<uint8_t> EncodePng(const RgbaImage& image);

/// Writes `image` to `path` as a PNG. False (and a warning logged) when it cannot be written.
bool WritePng(const RgbaImage& image, const std::string& path);

}  // namespace engine
