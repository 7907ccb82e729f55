#include "tools/level_generator/catalogue_rules.h"

namespace levelgen {

std::string_view HandMadeLevels() {
    // Level 1 teaches the frame: two-colour bubbles carry the colour-1 field into row 10, and a frame
    // of them closes a block of colour 5. Level 37 narrows to a funnel; level 1050 is a short breather.
    return R"(level 1 shots 27 rows 19
1 1 1 1 1 1 1 1 1 1 1
4 4 2 2 1 1 2 2 4 4 0
1 1 1 1 2 1 2 4 4 4 4
1 1 1 2 2 2 2 4 4 1 0
1 1 2 2 2 2 2 2 2 1 1
1 1 2 4 2 2 4 2 1 1 0
4 4 4 4 2 1 2 4 4 4 4
4 4 4 4 1 1 4 4 4 4 0
1 1 1 1 1 1 1 1 1 1 1
1 1 1 1 8 8 1 1 1 1 0
9 9 9 9 9 8 9 9 9 9 9
0 0 2 2 0 0 0 2 2 0 0
0 2 2 2 0 0 2 2 2 0 0
0 0 2 2 0 0 0 2 2 0 0
17 17 17 17 12 12 12 17 17 17 17
17 5 5 5 5 5 5 5 5 17 0
17 5 5 5 5 5 5 5 5 5 17
17 5 5 5 5 5 5 5 5 17 0
17 17 17 17 17 17 17 17 17 17 17

level 37 shots 24 rows 11
0 2 2 6 6 6 6 4 4 6 0
2 1 1 1 6 6 1 1 1 6 0
6 1 2 6 1 1 1 4 4 1 4
1 2 2 6 6 5 4 6 4 1 0
2 1 5 2 5 4 4 5 6 1 2
4 1 1 5 4 5 4 1 1 2 0
0 4 4 1 5 4 5 1 4 2 0
0 0 4 1 5 2 1 6 0 0 0
0 0 0 2 1 2 1 4 0 0 0
0 0 0 2 1 1 6 0 0 0 0
0 0 0 0 2 4 2 0 0 0 0

level 1050 shots 43 rows 2
1 0 0 5 0 0 0 2 0 0 3
1 1 5 5 1 1 2 2 3 3 0
)";
}

const std::vector<FixedShot>& FixedShotCounts() {
    static const std::vector<FixedShot> shots = {
        {1, 27},  {2, 25},  {3, 27},  {4, 30},  {5, 45},   {6, 37},    {7, 33},    {8, 32},    {9, 29},
        {10, 43}, {37, 24}, {51, 47}, {58, 35}, {104, 62}, {1050, 43}, {2117, 30}, {2124, 34}, {2160, 45},
    };
    return shots;
}

const std::vector<int>& RepeatedLevels() {
    static const std::vector<int> levels = {51, 55, 57, 58, 63, 64, 65, 66, 68, 69,
                                            77, 78, 79, 80, 82, 83, 85, 86, 87, 89};
    return levels;
}

const std::vector<int>& LevelsPerHeight() {
    // Most boards are a screen or a little more (21 rows the favourite); a long tail climbs to the
    // one 79-row tower.
    // clang-format off
    static const std::vector<int> levels = {
        14, 12, 16, 30, 40, 50, 62, 72, 47, 88,   // 11..20 rows
        122, 96, 96, 96, 92, 88, 82, 76, 70, 63,  // 21..30
        57, 51, 46, 41, 37, 33, 30, 28, 26, 25,   // 31..40
        24, 23, 22, 21, 20, 19, 18, 18, 17, 17,   // 41..50
        16, 16, 15, 15, 14, 12, 11, 11, 10, 10,   // 51..60
        10, 9, 9, 9, 8, 8, 8, 7, 7, 7,            // 61..70
        6, 6, 6, 5, 5, 5, 4, 4, 1,                // 71..79
    };
    // clang-format on
    return levels;
}

const std::vector<int>& LevelsPerColourCount() {
    static const std::vector<int> levels = {90, 415, 760, 555, 320};  // 2..6 colours
    return levels;
}

const std::vector<int>& PlainColourShares() {
    static const std::vector<int> shares = {84430, 109264, 61094, 90179, 66754, 75933};
    return shares;
}

}  // namespace levelgen
