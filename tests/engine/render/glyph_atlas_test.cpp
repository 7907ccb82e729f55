/*
 * Glyphs are baked on first request into pages that belong to one pixel size, and later requests
 * return the same place. Pages grow taller as glyphs arrive, which marks them dirty but moves
 * nothing already placed. The last argument of Get is a rising use stamp, by which whole sizes are
 * later dropped. The tests check packing, growth, dropping and the rounding of sizes in turn.
 */
#include "engine/render/glyph_atlas.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Boxes that merely touch do not overlap, and neither do boxes on different pages.
bool Overlap(const GlyphAtlas::Glyph& a, const GlyphAtlas::Glyph& b) {
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(GlyphAtlas, PacksGlyphsApartAndCopiesTheirCoverage) {
    GlyphAtlas atlas(Font::Default());
    std::vector<GlyphAtlas::Glyph> glyphs;
    // Enough glyphs at a large size to spill onto a second page.
    for (uint32_t cp = 33; cp < 127; ++cp) {
        glyphs.push_back(atlas.Get(cp, 200, 1));
    }
    EXPECT_GE(atlas.Pages().size(), 2u);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // These copies were taken while the pages still grew, so their page pointers must have
        // stayed valid through all later requests.
        ASSERT_NE(glyphs[i].page, nullptr);
        EXPECT_LE(glyphs[i].x + glyphs[i].width, glyphs[i].page->width);
        EXPECT_LE(glyphs[i].y + glyphs[i].height, glyphs[i].page->height);
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            EXPECT_FALSE(Overlap(glyphs[i], glyphs[j])) << i << " " << j;
        }
    }
    // Every page holds its bitmaps exactly, after all the growing.
    for (uint32_t cp : {U'!', U'W', U'~'}) {
        const GlyphBitmap bitmap = Font::Default().Rasterize(cp, 200.0f);
        const GlyphAtlas::Glyph& placed = atlas.Get(cp, 200, 2);
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                // ASSERT stops at the first wrong pixel instead of reporting thousands.
                ASSERT_EQ(placed.page->At(placed.x + x, placed.y + y),
                          bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x])
                    << cp;
            }
        }
    }
    // A space has no ink and takes no room, so its page is null and must be checked before use.
    EXPECT_EQ(atlas.Get(' ', 200, 2).page, nullptr);
}

TEST(GlyphAtlas, PagesAreOnlyAsTallAsTheirGlyphsNeed) {
    GlyphAtlas atlas(Font::Default());
    // A short title at a big size takes one shelf, not a square page.
    for (const char c : std::string("BUBBLE WALL")) atlas.Get(static_cast<uint32_t>(c), 80, 1);
    ASSERT_EQ(atlas.Pages().size(), 1u);
    // This reference is read again after the page has grown, so growth must change the page in
    // place rather than replace it.
    const GlyphAtlas::Page& page = *atlas.Pages()[0];
    EXPECT_LE(page.height, 128);
    EXPECT_EQ(page.coverage.size(), static_cast<size_t>(page.width) * page.height);
    // More glyphs grow it, dirty, and with the first glyphs where they were.
    const GlyphAtlas::Glyph first = atlas.Get('B', 80, 1);
    // Cleared by hand, so that finding it set below proves the growth set it.
    const_cast<GlyphAtlas::Page&>(page).dirty = false;
    for (uint32_t cp = 33; cp < 127; ++cp) atlas.Get(cp, 80, 1);
    EXPECT_GT(page.height, 128);
    EXPECT_TRUE(page.dirty);
    const GlyphAtlas::Glyph again = atlas.Get('B', 80, 1);
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
}

TEST(GlyphAtlas, DropsOnlySizesLeftUnused) {
    GlyphAtlas atlas(Font::Default());
    atlas.Get('A', 20, 1);
    atlas.Get('A', 30, 1);
    atlas.Get('B', 30, 5);
    // The stamp counts per size, not per glyph: size 20 was last used at 1 and goes, while 'B' at
    // 5 keeps size 30 along with its 'A' from 1. The ids returned name the pages that went.
    const std::vector<uint64_t> dropped = atlas.DropSizesUnusedSince(3);
    ASSERT_EQ(dropped.size(), 1u);
    ASSERT_EQ(atlas.Pages().size(), 1u);
    EXPECT_EQ(atlas.Pages()[0]->pixelSize, 30);
    EXPECT_NE(atlas.Pages()[0]->id, dropped[0]);
    // A dropped size bakes again on demand.
    EXPECT_NE(atlas.Get('A', 20, 6).page, nullptr);
}

TEST(GlyphAtlas, BucketsAreWholePixelsWithinRange) {
    // Sizes round to the nearest whole pixel, then are held between the two limits.
    EXPECT_EQ(GlyphAtlas::BucketFor(36.4f), 36);
    EXPECT_EQ(GlyphAtlas::BucketFor(36.6f), 37);
    EXPECT_EQ(GlyphAtlas::BucketFor(0.5f), GlyphAtlas::kMinPixelSize);
    EXPECT_EQ(GlyphAtlas::BucketFor(5000.0f), GlyphAtlas::kMaxPixelSize);
}

}  // namespace
}  // namespace engine
