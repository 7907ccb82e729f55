// CPU pixel images and the sprites made from them.
//
// An RgbaImage is 8-bit RGBA, rows top to bottom, straight (not premultiplied) alpha, as a PNG holds it.
// The renderer premultiplies when it uploads, so callers never do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

/// A picture the scene can show. Immutable once made and shared: the scene's image components hold
/// `std::shared_ptr<const Sprite>`, and the renderer keeps its texture only while some holder is alive.
struct Sprite {
    std::string name;
    RgbaImage image;
    /// Point of the image placed at a draw's position, as fractions of its size from the bottom left;
    /// (0.5, 0.5) is the centre. Rotation turns about it.
    Vec2 pivot = {0.5f, 0.5f};
    /// Unique per sprite for the life of the process; MakeSprite assigns it. The renderer keys its
    /// texture cache by it.
    uint64_t id = 0;
};

/// Makes a sprite with a fresh id.
std::shared_ptr<const Sprite> MakeSprite(std::string name, RgbaImage image, Vec2 pivot = {0.5f, 0.5f});

}  // namespace engine
