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

/// Widths at a rectangle's four edges (texels or units, as the user says).
struct Edges {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    bool Any() const { return left > 0.0f || right > 0.0f || top > 0.0f || bottom > 0.0f; }
    bool operator==(const Edges&) const = default;
};

/// A picture the scene can show. Immutable once made and shared: the scene's image components hold
/// `std::shared_ptr<const Sprite>`, and the renderer keeps its texture only while some holder is alive.
struct Sprite {
    std::string name;
    RgbaImage image;
    /// Point of the image placed at a draw's position, as fractions of its size from the bottom left;
    /// (0.5, 0.5) is the centre. Rotation turns about it.
    Vec2 pivot = {0.5f, 0.5f};
    /// A stretchable picture's border, texels from each edge: a UI image draws the border at its own
    /// size and stretches the middle between, so a picture whose middle is uniform is painted only at
    /// its edges and a narrow middle. All zero: the picture stretches as a whole.
    Edges border;
    /// Texels per local unit the border is drawn at: an edge of `border.left` texels takes
    /// border.left / texelsPerUnit units of the image's rect (before the node's world scale).
    float texelsPerUnit = 1.0f;
    /// Unique per sprite for the life of the process; MakeSprite assigns it. The renderer keys its
    /// texture cache by it.
    uint64_t id = 0;
};

/// Makes a sprite with a fresh id.
std::shared_ptr<const Sprite> MakeSprite(std::string name, RgbaImage image, Vec2 pivot = {0.5f, 0.5f});
/// Makes a stretchable sprite (see Sprite::border), centred, with a fresh id.
std::shared_ptr<const Sprite> MakeSlicedSprite(std::string name, RgbaImage image, Edges border,
                                               float texelsPerUnit);

}  // namespace engine
