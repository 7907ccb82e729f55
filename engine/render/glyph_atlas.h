// Glyph bitmaps baked on first use and packed into pages, one set of pages per pixel size, so text is
// drawn texel for pixel. CPU only; the renderer uploads the pages it is told are dirty.
//
// A page holds one byte of coverage a texel and is only as tall as its glyphs need: it starts with
// room for one shelf and doubles when a new shelf does not fit, so a title's few big letters do not
// cost a square megapixel page.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/image.h"

namespace engine {

class GlyphAtlas {
public:
    /// Line heights in pixels are rounded to whole pixels and kept within this range; text drawn
    /// bigger is scaled up from the largest size.
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;

    struct Page {
        uint64_t id = 0;  ///< unique per page for the life of the process
        int pixelSize = 0;
        int width = 0;                  ///< texels; fixed for the page's life
        int height = 0;                 ///< texels; grows (doubling) as shelves are added
        std::vector<uint8_t> coverage;  ///< width * height bytes, top row first
        bool dirty = true;              ///< changed (or grew) since the renderer last uploaded it
        uint8_t At(int x, int y) const { return coverage[static_cast<size_t>(y) * width + x]; }
        int shelfX = 0;  ///< packing cursor: next free x on the current shelf
        int shelfY = 0;  ///< top of the current shelf
        int shelfHeight = 0;
    };

    struct Glyph {
        const Page* page = nullptr;  ///< nothing for a glyph with no pixels (a space)
        int x = 0;                   ///< pixels in the page, top-left of the bitmap
        int y = 0;
        int width = 0;
        int height = 0;
        int offsetX = 0;  ///< pixels from the pen position to the bitmap's left edge
        int offsetY = 0;  ///< pixels from the baseline down to the bitmap's top edge
    };

    explicit GlyphAtlas(const Font& font) : font_(&font) {}

    /// The whole-pixel size a line height of `pixelSize` pixels is baked at.
    static int BucketFor(float pixelSize);

    /// The glyph of `cp` at bucket `pixelSize` (a BucketFor result), baked now if it is new.
    /// Marks the size as used in `frame`.
    const Glyph& Get(uint32_t cp, int pixelSize, uint64_t frame);

    /// Every page, for upload.
    const std::vector<std::unique_ptr<Page>>& Pages() const { return pages_; }
    void MarkUploaded(uint64_t pageId);

    /// Forgets every size not used since `frame`; returns the ids of the pages dropped.
    std::vector<uint64_t> DropSizesUnusedSince(uint64_t frame);

private:
    Page& PageWithRoom(int pixelSize, int width, int height);

    const Font* font_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::map<std::pair<int, uint32_t>, Glyph> glyphs_;  // (size, code point)
    std::map<int, uint64_t> lastUsed_;                  // size -> frame
};

}  // namespace engine
