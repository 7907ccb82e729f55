// CPU pixel images (engine/render/sprite.h makes sprites of them).
//
// An RgbaImage is 8-bit RGBA, rows top to bottom, straight (not premultiplied) alpha, as a PNG holds it.
// The renderer premultiplies when it uploads, so callers never do.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

struct RgbaImage {
    int width = 0;              ///< pixels
    int height = 0;             ///< pixels
    std::vector<uint8_t> rgba;  ///< width * height * 4 bytes, top row first

    RgbaImage() = default;
    /// A width x height image filled with `fill`.
    RgbaImage(int width, int height, Color fill = Color::Transparent());

    bool Empty() const { return width <= 0 || height <= 0; }
    /// The four bytes of pixel (x, y), y counted from the top. No bounds check beyond an assert.
    uint8_t* Pixel(int x, int y);
    const uint8_t* Pixel(int x, int y) const;
    /// Writes pixel (x, y) from a 0..1 colour, rounded to 8 bits.
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
};

/// Widths at a rectangle's four edges (texels or units, as the user says).
struct Edges {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    bool Any() const { return left > 0.0f || right > 0.0f || top > 0.0f || bottom > 0.0f; }
    bool operator==(const Edges&) const = default;
};

}  // namespace engine
