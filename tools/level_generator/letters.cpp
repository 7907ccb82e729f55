/*
 * Holds a small pixel font as rows of text, answers whether one pixel of a letter is set, and
 * supplies two word lists that can be spelled with it. The font and the lists are constant, so
 * calls may come in any order.
 */
#include "tools/level_generator/letters.h"

#include <array>

namespace levelgen {

namespace {

// Each glyph needs all seven strings, five characters long. A shorter list would still compile but
// leave null rows, which GlyphPixel would then read through.
struct Glyph {
    char letter;
    std::array<const char*, kGlyphHeight> rows;
};

// clang-format off
constexpr Glyph kFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};
// clang-format on

}  // namespace

// The bounds are tested first because the lookup into the row strings has no check of its own. For
// 'T', row 3 is "..#..", so x = 2 gives true and x = 0 gives false.
bool GlyphPixel(char letter, int x, int y) {
    if (x < 0 || x >= kGlyphWidth || y < 0 || y >= kGlyphHeight)
        return false;
    for (const Glyph& glyph : kFont) {
        if (glyph.letter == letter)
            return glyph.rows[y][x] == '#';
    }
    return false;
}

// A new word may use only letters whose every row reads the same both ways, such as "#.#.#" in
// 'M'; the ".####" of 'S' does not.
const std::vector<std::string_view>& MirrorWords() {
    static const std::vector<std::string_view> words = {"WOW", "YAY", "HI",    "AHA", "YUM", "HAT", "TOY",
                                                        "MOM", "OH",  "AXIOM", "HUT", "MAT", "WAX", "YAM"};
    return words;
}

// Letters need not be symmetric here, but each must be in kFont, since GlyphPixel reports a
// missing one as blank. The list is built on the first call and the returned reference stays valid
// afterwards.
const std::vector<std::string_view>& FreeWords() {
    static const std::vector<std::string_view> words = {"POP", "ZAP", "GO",  "BOOM", "YES",  "PEG",
                                                        "ZIP", "BOP", "SPA", "GEM",  "CUBE", "SUPER"};
    return words;
}

}  // namespace levelgen
