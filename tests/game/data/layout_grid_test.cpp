#include "game/data/layout_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "game/data/cell_codes.h"
#include "game/data/level_text.h"

namespace game {
namespace {

std::vector<GridCell> Neighbours(int rows, int row, int col) {
    GridCell out[6];
    const int count = GridNeighbours(rows, row, col, out);
    std::vector<GridCell> cells(out, out + count);
    std::sort(cells.begin(), cells.end(),
              [](GridCell a, GridCell b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    return cells;
}

TEST(LayoutGrid, NeighboursFollowTheOffsetRows) {
    // Even rows reach columns c-1 and c above and below; odd rows, shifted right, c and c+1.
    EXPECT_EQ(Neighbours(5, 2, 4), (std::vector<GridCell>{{1, 3}, {1, 4}, {2, 3}, {2, 5}, {3, 3}, {3, 4}}));
    EXPECT_EQ(Neighbours(5, 1, 4), (std::vector<GridCell>{{0, 4}, {0, 5}, {1, 3}, {1, 5}, {2, 4}, {2, 5}}));
    // Edges: the grid's top, its last even-row column, and an odd row's last column 9.
    EXPECT_EQ(Neighbours(5, 0, 0), (std::vector<GridCell>{{0, 1}, {1, 0}}));
    EXPECT_EQ(Neighbours(5, 2, 10), (std::vector<GridCell>{{1, 9}, {2, 9}, {3, 9}}));
    EXPECT_EQ(Neighbours(3, 1, 9), (std::vector<GridCell>{{0, 9}, {0, 10}, {1, 8}, {2, 9}, {2, 10}}));
    EXPECT_FALSE(IsGridCell(3, 1, 10));
}

LevelBlock Parse(const std::string& rows, int count) {
    const LevelTextResult result =
        ParseLevelText("level 1 shots 1 rows " + std::to_string(count) + "\n" + rows, "grid");
    EXPECT_TRUE(result.ok()) << result.error;
    return result.levels.at(0);
}

TEST(LayoutGrid, FindsTheFirstBubbleThatHangsFromNothing) {
    // Row 2's right-hand pair touches nothing of row 1 (whose cells are columns 0 and 1).
    const LevelBlock island = Parse(
        "1 1 1 1 1 1 1 1 1 1 1\n"
        "1 1 0 0 0 0 0 0 0 0 0\n"
        "1 0 0 0 0 0 0 0 3 3 0\n",
        3);
    const auto floating = FindFloatingBubble(island.view());
    ASSERT_TRUE(floating.has_value());
    EXPECT_EQ(*floating, (GridCell{2, 8}));

    // A bubble may hang through the rows below it: row 2's colour-2 bubble hangs from row 3 only.
    const LevelBlock hook = Parse(
        "1 0 0 0 0 0 0 0 0 0 0\n"
        "1 0 0 0 0 0 0 0 0 0 0\n"
        "1 0 0 2 0 0 0 0 0 0 0\n"
        "1 1 1 0 0 0 0 0 0 0 0\n",
        4);
    EXPECT_FALSE(FindFloatingBubble(hook.view()).has_value());
}

TEST(CellCodes, PairsRunInLexicographicOrder) {
    struct Case {
        int code;
        int a;
        int b;
    };
    const Case cases[] = {{7, 1, 2},  {8, 1, 3},  {9, 1, 4},  {11, 1, 6},
                          {12, 2, 3}, {13, 2, 4}, {17, 3, 5}, {21, 5, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(CodeColourMask(c.code), (1 << (c.a - 1)) | (1 << (c.b - 1))) << c.code;
        EXPECT_EQ(PairCode(c.a, c.b), c.code);
        EXPECT_EQ(PairCode(c.b, c.a), c.code);
    }
    for (int code = kFirstPairCode; code <= kMaxCellCode; ++code) {
        const int mask = CodeColourMask(code);
        const int a = std::countr_zero(static_cast<unsigned>(mask)) + 1;
        const int b = std::bit_width(static_cast<unsigned>(mask));
        EXPECT_EQ(PairCode(a, b), code);
    }
    EXPECT_EQ(CodeColourMask(0), 0);
    EXPECT_EQ(CodeColourMask(4), 1 << 3);
    EXPECT_EQ(CodeColourMask(36), 0);
}

}  // namespace
}  // namespace game
