/*
 * Turns text into positioned glyphs in two stages. LayoutText decodes the bytes, splits them into
 * paragraphs at '\n' and has WrapParagraph cut each one into index ranges over the shared code
 * point array. It then measures every range with RangeWidth and walks it again to give each
 * visible glyph its pen position. Both walks kern within the range only, so widths and pens agree.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

#include "engine/render/utf8.h"

namespace engine {

namespace {

struct LineRange {
    size_t begin = 0;
    size_t end = 0;  // one past the last code point drawn on the line
};

// A no-break space (U+00A0) fails this test, so it counts as a letter and offers no wrap point.
bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

// Width of cps[begin, end), kerning within the range only, trailing spaces not counted.
float RangeWidth(const Font& font, const std::vector<uint32_t>& cps, size_t begin, size_t end, float size) {
    // Trimmed first, so the last visible code point is measured with 0 as its successor and not
    // kerned against a space.
    while (end > begin && IsSpace(cps[end - 1])) {
        --end;
    }
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        width += font.Advance(cps[i], i + 1 < end ? cps[i + 1] : 0, size);
    }
    return width;
}

// Greedy wrapping of one paragraph (no '\n' inside).
void WrapParagraph(const Font& font, const std::vector<uint32_t>& cps, size_t begin, size_t end, float size,
                   std::optional<float> wrapWidth, std::vector<LineRange>& lines) {
    if (!wrapWidth) {
        lines.push_back({begin, end});
        return;
    }
    size_t start = begin;
    // The body runs at least once, so an empty paragraph still yields one empty line.
    do {
        size_t stop = end;
        size_t next = end;
        std::optional<size_t> lastSpace;
        for (size_t i = start; i < end; ++i) {
            if (IsSpace(cps[i])) {
                lastSpace = i;
                continue;  // a space never makes a line overflow: trailing spaces are not counted
            }
            // `i > start` keeps at least one code point on each line, so the loop ends even when
            // wrapWidth is narrower than a letter.
            if (i > start && RangeWidth(font, cps, start, i + 1, size) > *wrapWidth) {
                // With every advance 1 and a width of 5, "aaa bbb" overflows at index 5 and breaks
                // at the space, giving [0, 3) and [4, 7); "aaaaaaa" splits into [0, 5) and [5, 7).
                // A space at `start` is refused, since breaking there would leave an empty range.
                stop = lastSpace && *lastSpace > start ? *lastSpace : i;
                next = stop;
                break;
            }
        }
        lines.push_back({start, stop});
        while (next < end && IsSpace(cps[next])) {
            ++next;
        }
        start = next;
    } while (start < end);
}

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view utf8, const TextPlacement& placement) {
    const std::vector<uint32_t> cps = DecodeUtf8(utf8);
    const float size = placement.size;

    std::vector<LineRange> lines;
    size_t paragraph = 0;
    // Runs one past the end to flush the last paragraph; "a\n" therefore gives two lines, the
    // second empty.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            WrapParagraph(font, cps, paragraph, i, size, placement.wrapWidth, lines);
            paragraph = i + 1;
        }
    }

    TextLayout layout;
    for (const LineRange& line : lines) {
        layout.lineWidths.push_back(RangeWidth(font, cps, line.begin, line.end, size));
    }
    // The loop above adds at least one line for every text, so there is a maximum to dereference.
    layout.width = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    layout.height = size * static_cast<float>(lines.size());

    float top = 0.0f;
    switch (placement.vAlign) {
        case TextVAlign::kTop:
            top = 0.0f;
            break;
        case TextVAlign::kMiddle:
            top = layout.height * 0.5f;
            break;
        case TextVAlign::kBottom:
            top = layout.height;
            break;
    }
    const float blockAlign = placement.hAlign == TextHAlign::kLeft     ? 0.0f
                             : placement.hAlign == TextHAlign::kCentre ? 0.5f
                                                                       : 1.0f;
    layout.topLeft = {-layout.width * blockAlign, top};

    const float ascent = font.Ascent(size);
    for (size_t l = 0; l < lines.size(); ++l) {
        const float baseline = top - ascent - size * static_cast<float>(l);
        float x = -layout.lineWidths[l] * blockAlign;
        for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
            const uint32_t next = i + 1 < lines[l].end ? cps[i + 1] : 0;
            if (!IsSpace(cps[i])) {
                layout.glyphs.push_back({cps[i], {x, baseline}});
            }
            x += font.Advance(cps[i], next, size);
        }
    }
    return layout;
}

}  // namespace engine
