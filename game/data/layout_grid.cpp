/*
 * Works out which cells touch on the staggered grid and uses that to find bubbles with no path to
 * the top row. The search floods from row 0 through GridNeighbours, then scans for a bubble the
 * flood missed.
 */
#include "game/data/layout_grid.h"

#include <algorithm>
#include <vector>

namespace game {

bool IsGridCell(int rows, int row, int col) {
    if (row < 0 || row >= rows || col < 0)
        return false;
    return col < (row % 2 == 0 ? kLayoutColumns : kLayoutColumns - 1);
}

int GridNeighbours(int rows, int row, int col, GridCell out[6]) {
    // Odd rows sit half a cell to the right, so their neighbours above and below are c and c+1.
    const int shift = row % 2 == 0 ? -1 : 0;
    // Candidates may lie off the grid and are filtered below: cell (1, 0) of three rows loses (1,
    // -1) and keeps five neighbours.
    const GridCell candidates[6] = {{row, col - 1},         {row, col + 1},
                                    {row - 1, col + shift}, {row - 1, col + shift + 1},
                                    {row + 1, col + shift}, {row + 1, col + shift + 1}};
    int count = 0;
    for (const GridCell& c : candidates) {
        if (IsGridCell(rows, c.row, c.col))
            out[count++] = c;
    }
    return count;
}

bool SameLayout(LayoutView a, LayoutView b) {
    // The row counts are compared first, because std::equal reads as many codes from b as a holds.
    return a.rows() == b.rows() && std::equal(a.data(), a.data() + a.size(), b.data());
}

std::optional<GridCell> FindFloatingBubble(LayoutView layout) {
    const int rows = layout.rows();
    // Indexed as row * 11 + col like the cells themselves, so odd rows keep a slot for their
    // unused column 10.
    std::vector<char> hung(layout.size(), 0);
    std::vector<GridCell> stack;
    for (int col = 0; col < kLayoutColumns; ++col) {
        if (rows > 0 && layout.cell(0, col) != 0) {
            hung[col] = 1;
            stack.push_back({0, col});
        }
    }
    while (!stack.empty()) {
        const GridCell at = stack.back();
        stack.pop_back();
        GridCell next[6];
        const int count = GridNeighbours(rows, at.row, at.col, next);
        for (int i = 0; i < count; ++i) {
            const int index = next[i].row * kLayoutColumns + next[i].col;
            if (!hung[index] && layout.cell(next[i].row, next[i].col) != 0) {
                // Marked when pushed, not when popped, so a cell reached from several neighbours
                // enters the stack once.
                hung[index] = 1;
                stack.push_back(next[i]);
            }
        }
    }
    // The flood visits cells in stack order, so a separate scan is needed to return the first one
    // in row order.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < kLayoutColumns; ++col) {
            if (layout.cell(row, col) != 0 && !hung[row * kLayoutColumns + col])
                return GridCell{row, col};
        }
    }
    return std::nullopt;
}

}  // namespace game
