#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/font.h"
#include "engine/render/utf8.h"

namespace engine {
namespace {

const Font& font = Font::Default();

TEST(DecodeUtf8, DecodesAndReplacesMalformedSequences) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"Lv 7", {'L', 'v', ' ', '7'}},
        {"\xC3\xA9", {0xE9}},             // é
        {"\xE2\x82\xAC", {0x20AC}},       // €
        {"\xF0\x9F\x8E\x88", {0x1F388}},  // four bytes
        {"\xFF"
         "a",
         {kReplacementCharacter, 'a'}},
        {"\xC3"
         "a",
         {kReplacementCharacter, 'a'}},             // truncated: the 'a' survives
        {"\xC0\xAF", {kReplacementCharacter}},      // overlong '/'
        {"\xED\xA0\x80", {kReplacementCharacter}},  // a surrogate
        {"\xE2\x82", {kReplacementCharacter}},      // cut off at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
    }
}

TEST(Font, EmbeddedFontHasTheGlyphsLabelsUse) {
    for (const uint32_t cp : DecodeUtf8("0123456789/Level Lv ABCXYZ abcxyz+-!?")) {
        EXPECT_TRUE(font.HasGlyph(cp)) << cp;
    }
    EXPECT_FALSE(font.HasGlyph(0x10FFFD));  // a private-use code point no font covers
}

TEST(Font, WidthScalesWithSizeAndFollowsTheLetters) {
    const float w1 = font.MeasureWidth("Level 12", 1.0f);
    EXPECT_GT(w1, 2.0f);  // eight bold glyphs of roughly half a line height each
    EXPECT_LT(w1, 6.0f);
    EXPECT_NEAR(font.MeasureWidth("Level 12", 60.0f), 60.0f * w1, 1e-3f * 60.0f * w1);
    EXPECT_LT(font.MeasureWidth("iiii", 1.0f), font.MeasureWidth("WWWW", 1.0f));
    EXPECT_EQ(font.MeasureWidth("", 1.0f), 0.0f);
    // The widest line counts; a line break adds no width.
    EXPECT_FLOAT_EQ(font.MeasureWidth("ab\nWWWW\nc", 1.0f), font.MeasureWidth("WWWW", 1.0f));
}

TEST(Font, RasterizedGlyphSitsOnTheBaseline) {
    const GlyphBitmap h = font.Rasterize('H', 40.0f);
    ASSERT_GT(h.width, 0);
    // A capital stands on the baseline: its bitmap ends at (or a pixel below) it and rises above it.
    EXPECT_LT(h.offsetY, -20);
    EXPECT_NEAR(h.offsetY + h.height, 0, 1);
    EXPECT_LE(h.height, 40);
    int solid = 0;
    for (const uint8_t c : h.coverage) {
        solid += c == 255;
    }
    EXPECT_GT(solid, h.width * h.height / 4);  // bold strokes fill much of the box
    EXPECT_EQ(font.Rasterize(' ', 40.0f).coverage.size(), 0u);
}

TEST(LayoutText, AlignmentPlacesTheBlockAroundTheAnchor) {
    struct Case {
        TextHAlign h;
        TextVAlign v;
        float left;  // block's left edge, as a fraction of its width
        float top;   // block's top edge, as a fraction of its height
    };
    const Case cases[] = {
        {TextHAlign::kLeft, TextVAlign::kTop, 0.0f, 0.0f},
        {TextHAlign::kCentre, TextVAlign::kMiddle, -0.5f, 0.5f},
        {TextHAlign::kRight, TextVAlign::kBottom, -1.0f, 1.0f},
        {TextHAlign::kLeft, TextVAlign::kBottom, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const TextLayout layout = LayoutText(font, "Score\n1234", {2.0f, c.h, c.v, std::nullopt});
        ASSERT_EQ(layout.lineWidths.size(), 2u);
        EXPECT_FLOAT_EQ(layout.height, 4.0f);
        EXPECT_NEAR(layout.topLeft.x, c.left * layout.width, 1e-4f);
        EXPECT_NEAR(layout.topLeft.y, c.top * layout.height, 1e-4f);
        // Each line is aligned on its own: the first glyph of each line starts where its width says.
        const float lineAlign =
            c.h == TextHAlign::kLeft ? 0.0f : (c.h == TextHAlign::kCentre ? -0.5f : -1.0f);
        EXPECT_NEAR(layout.glyphs.front().pen.x, lineAlign * layout.lineWidths[0], 1e-4f);
        EXPECT_NEAR(layout.glyphs[5].pen.x, lineAlign * layout.lineWidths[1], 1e-4f);
        // Baselines one line height apart, the first an ascent below the top.
        EXPECT_NEAR(layout.glyphs.front().pen.y, layout.topLeft.y - font.Ascent(2.0f), 1e-4f);
        EXPECT_NEAR(layout.glyphs[5].pen.y, layout.glyphs.front().pen.y - 2.0f, 1e-4f);
    }
}

// The lines of a layout, rebuilt from the baselines of its glyphs.
std::vector<std::string> LinesOf(const TextLayout& layout) {
    std::vector<std::string> lines;
    float baseline = 1e9f;
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.pen.y < baseline - 1e-4f) {
            lines.emplace_back();
            baseline = g.pen.y;
        }
        lines.back().push_back(static_cast<char>(g.codepoint));
    }
    return lines;
}

TEST(LayoutText, WrapsAtSpacesWithinTheWidth) {
    const float size = 1.0f;
    const float width = std::max({font.MeasureWidth("Watch an", size), font.MeasureWidth("advert for", size),
                                  font.MeasureWidth("200 coins", size)}) +
                        0.01f;
    // Each line with the next word would not fit, so greedy wrapping must give exactly these lines.
    ASSERT_GT(font.MeasureWidth("Watch an advert", size), width);
    ASSERT_GT(font.MeasureWidth("advert for 200", size), width);
    const TextLayout layout =
        LayoutText(font, "Watch an advert for 200 coins", {size, TextHAlign::kLeft, TextVAlign::kTop, width});
    EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"Watchan", "advertfor", "200coins"}));
    EXPECT_FLOAT_EQ(layout.lineWidths[1], font.MeasureWidth("advert for", size));

    // A word wider than the box breaks between letters instead of running out of it.
    const TextLayout narrow = LayoutText(
        font, "WWWWWW", {size, TextHAlign::kLeft, TextVAlign::kTop, font.MeasureWidth("WW", size) + 0.01f});
    EXPECT_EQ(LinesOf(narrow), (std::vector<std::string>{"WW", "WW", "WW"}));

    // Without a width only line breaks split, and an empty text is one empty line.
    EXPECT_EQ(LayoutText(font, "a b c d e f g h", {size, TextHAlign::kLeft, TextVAlign::kTop, std::nullopt})
                  .lineWidths.size(),
              1u);
    const TextLayout empty = LayoutText(font, "", {size, TextHAlign::kCentre, TextVAlign::kMiddle, 3.0f});
    EXPECT_EQ(empty.lineWidths.size(), 1u);
    EXPECT_TRUE(empty.glyphs.empty());
}

}  // namespace
}  // namespace engine
