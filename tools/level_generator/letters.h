// A 5 x 7 capital-letter font and the words the levels spell with it.
#pragma once

#include <string_view>
#include <vector>

namespace levelgen {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

/// True when pixel (x 0..4, y 0..6, y = 0 the top) of `letter` is set; false outside the glyph or for a
/// letter the font lacks.
bool GlyphPixel(char letter, int x, int y);

/// Words made only of letters that are their own mirror image, for mirrored levels.
const std::vector<std::string_view>& MirrorWords();
/// Words for levels that need not be mirrored.
const std::vector<std::string_view>& FreeWords();

}  // namespace levelgen
