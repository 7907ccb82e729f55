/*
 * Loads TrueType data through stb_truetype and turns code points into advances, line widths and
 * coverage bitmaps. FromMemory does the checking once, so the other methods can count on a usable
 * font and a positive span. Measuring and rasterising both go through ScaleFor, which keeps
 * laid-out text and drawn glyphs in proportion.
 */
#include "engine/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/utf8.h"

namespace engine {

namespace embedded {
extern const unsigned char kDejaVuSansBold[];
extern const std::size_t kDejaVuSansBoldSize;
}  // namespace embedded

const Font& Font::Default() {
    // Loaded on the first call and kept until the program ends; later calls return the same font.
    static const std::unique_ptr<Font> font =
        FromMemory({embedded::kDejaVuSansBold, embedded::kDejaVuSansBoldSize});
    if (!font) {
        // The bytes are compiled in, so this is a broken build, not a run-time condition.
        LogError("the embedded font does not load");
        std::abort();
    }
    return *font;
}

std::unique_ptr<Font> Font::FromMemory(std::span<const uint8_t> ttf) {
    // stb_truetype gets a pointer without a length, so data too short to be a font is turned away
    // before it reads any.
    if (ttf.size() < 12) {
        return nullptr;
    }
    const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0) {
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->info_ = std::make_unique<stbtt_fontinfo>();
    if (!stbtt_InitFont(font->info_.get(), ttf.data(), offset)) {
        return nullptr;
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(font->info_.get(), &ascent, &descent, &lineGap);
    // Descent is normally negative, so the subtraction adds: 1900 and -500 span 2400 units.
    // ScaleFor divides by this span, hence no font without a positive one.
    if (ascent - descent <= 0) {
        return nullptr;
    }
    font->ascentUnits_ = static_cast<float>(ascent);
    font->spanUnits_ = static_cast<float>(ascent - descent);
    return font;
}

// Defined here because stbtt_fontinfo is only declared in the header, and unique_ptr needs the
// whole type to delete it.
Font::~Font() = default;

float Font::ScaleFor(float size) const {
    return size / spanUnits_;
}

// Gives 0 for a code point the font lacks. HasGlyph relies on that, while measuring and drawing
// carry on with the missing-glyph box.
int Font::GlyphIndex(uint32_t cp) const {
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp));
}

float Font::Ascent(float size) const {
    return ascentUnits_ * ScaleFor(size);
}

float Font::Advance(uint32_t cp, uint32_t next, float size) const {
    const int glyph = GlyphIndex(cp);
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &leftBearing);
    int kern = 0;
    if (next != 0) {
        kern = stbtt_GetGlyphKernAdvance(info_.get(), glyph, GlyphIndex(next));
    }
    return static_cast<float>(advance + kern) * ScaleFor(size);
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
    const std::vector<uint32_t> cps = DecodeUtf8(utf8);
    float widest = 0.0f;
    float line = 0.0f;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            continue;
        }
        // Passing 0 at the end of a line or text turns kerning off, so in "AV\nT" the V is not
        // kerned with the T.
        const uint32_t next = i + 1 < cps.size() && cps[i + 1] != '\n' ? cps[i + 1] : 0;
        line += Advance(cps[i], next, size);
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, line);
}

GlyphBitmap Font::Rasterize(uint32_t cp, float pixelSize) const {
    const int glyph = GlyphIndex(cp);
    const float scale = ScaleFor(pixelSize);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    GlyphBitmap out;
    out.width = std::max(0, x1 - x0);
    out.height = std::max(0, y1 - y0);
    out.offsetX = x0;
    out.offsetY = y0;
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    // A glyph without ink, such as a space, has an empty box and leaves no pixels to draw.
    if (!out.coverage.empty()) {
        stbtt_MakeGlyphBitmap(info_.get(), out.coverage.data(), out.width, out.height, out.width, scale,
                              scale, glyph);
    }
    return out;
}

bool Font::HasGlyph(uint32_t cp) const {
    return GlyphIndex(cp) != 0;
}

}  // namespace engine
