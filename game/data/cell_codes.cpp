/*
 * Maps cell codes to colours and back by walking or counting the colour pairs in their fixed
 * order.
 */
#include "game/data/cell_codes.h"

#include <utility>

namespace game {

int CodeColourMask(int code) {
    if (code >= 1 && code <= kColourCount)
        return 1 << (code - 1);
    // Counts through the pairs until the code comes up: for 12, colour 1 uses up 7..11, then 2 and
    // 3 match and give the mask 2 | 4 = 6.
    int next = kFirstPairCode;
    for (int a = 1; a <= kColourCount; ++a) {
        for (int b = a + 1; b <= kColourCount; ++b, ++next) {
            if (next == code)
                return (1 << (a - 1)) | (1 << (b - 1));
        }
    }
    return 0;
}

std::vector<int> CodeColours(int code) {
    const int mask = CodeColourMask(code);
    std::vector<int> colours;
    for (int colour = 1; colour <= kColourCount; ++colour) {
        if (mask & (1 << (colour - 1)))
            colours.push_back(colour);
    }
    return colours;
}

int PairCode(int a, int b) {
    if (a > b)
        std::swap(a, b);
    // Pairs that start with colour 1 come first (5 of them), then colour 2 (4), and so on.
    int code = kFirstPairCode;
    // PairCode(4, 2) swaps to 2 and 4, skips colour 1's five pairs to reach 12, and adds 4 - 2 - 1
    // for 13.
    for (int first = 1; first < a; ++first) code += kColourCount - first;
    return code + (b - a - 1);
}

}  // namespace game
