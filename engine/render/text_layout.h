// Lays out a label's text: line breaks, wrapping and alignment around an anchor point. No GL.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"

namespace engine {

// Named apart from the scene's label enums so both headers can meet in one file.
enum class TextHAlign { kLeft, kCentre, kRight };
enum class TextVAlign { kTop, kMiddle, kBottom };

/// How a block of text sits on its anchor point.
struct TextPlacement {
    float size = 1.0f;  ///< line height (the font's ascender to descender span); lines are this far apart
    /// kLeft: lines start at the anchor; kCentre: centred on it; kRight: end at it.
    TextHAlign hAlign = TextHAlign::kCentre;
    /// kTop: the block's top edge at the anchor; kMiddle: centred on it; kBottom: its bottom edge.
    TextVAlign vAlign = TextVAlign::kMiddle;
    /// Lines longer than this wrap at spaces (a single word wider than it breaks between letters).
    /// Alignment is still about the anchor. Nothing: lines break only at '\n'.
    std::optional<float> wrapWidth;
};

struct PlacedGlyph {
    uint32_t codepoint = 0;
    Vec2 pen;  ///< pen position on the baseline, relative to the anchor, y up, same unit as `size`
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  ///< visible glyphs only (no spaces or line breaks)
    std::vector<float> lineWidths;    ///< one per line, trailing spaces not counted
    float width = 0.0f;               ///< widest line
    float height = 0.0f;              ///< lines x size
    Vec2 topLeft;                     ///< the block's top-left corner relative to the anchor (y up)
};

/// Lays out `utf8`; an empty text gives one empty line.
TextLayout LayoutText(const Font& font, std::string_view utf8, const TextPlacement& placement);

}  // namespace engine
