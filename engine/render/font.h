// A TrueType font for measuring and rasterising text (stb_truetype). Needs no GL, so layout works in
// headless runs.
//
// Sizes: `size` is the line height, in whatever unit the caller uses (world units for layout, pixels
// for rasterising): the font is scaled so that its ascender to descender span equals `size`, and lines
// are `size` apart. Widths come back in the same unit.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

/// A glyph's coverage bitmap at one pixel size.
struct GlyphBitmap {
    int width = 0;    ///< pixels
    int height = 0;   ///< pixels
    int offsetX = 0;  ///< pixels from the pen position to the bitmap's left edge
    int offsetY = 0;  ///< pixels from the baseline down to the bitmap's top edge (negative: above)
    std::vector<uint8_t> coverage;  ///< width * height bytes, top row first, 0..255
};

class Font {
public:
    /// DejaVu Sans Bold, compiled into the program.
    static const Font& Default();

    /// Reads a TrueType font from `ttf`, which must outlive the font. Nothing when the data is not a font.
    static std::unique_ptr<Font> FromMemory(std::span<const uint8_t> ttf);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Distance from the top of a line to its baseline, for line height `size`.
    float Ascent(float size) const;
    /// Horizontal advance of code point `cp` at `size`, plus the kerning to `next` (0: none).
    float Advance(uint32_t cp, uint32_t next, float size) const;
    /// Width of the widest line of `utf8` at `size` (lines split at '\n', no wrapping).
    float MeasureWidth(std::string_view utf8, float size) const;
    /// The coverage bitmap of `cp` with a line height of `pixelSize` pixels.
    GlyphBitmap Rasterize(uint32_t cp, float pixelSize) const;
    /// True when the font has a glyph of its own for `cp` (not the missing-glyph box).
    bool HasGlyph(uint32_t cp) const;

private:
    Font() = default;
    float ScaleFor(float size) const;
    int GlyphIndex(uint32_t cp) const;

    std::unique_ptr<stbtt_fontinfo> info_;
    float ascentUnits_ = 0.0f;  ///< font units
    float spanUnits_ = 1.0f;    ///< ascent - descent, font units
};

}  // namespace engine
