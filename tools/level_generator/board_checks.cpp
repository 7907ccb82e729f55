#include "tools/level_generator/board_checks.h"

#include <vector>

#include "game/data/cell_codes.h"
#include "game/data/layout_grid.h"

namespace levelgen {

namespace {

struct Grid {
    int rows;
    std::vector<int> masks;  // colour mask per cell, 0 when empty
    int At(int row, int col) const { return masks[row * game::kLayoutColumns + col]; }
    int Index(int row, int col) const { return row * game::kLayoutColumns + col; }
};

Grid Read(game::LayoutView layout) {
    Grid grid{layout.rows(), std::vector<int>(layout.size(), 0)};
    for (int row = 0; row < layout.rows(); ++row) {
        for (int col = 0; col < game::kLayoutColumns; ++col) {
            if (game::IsGridCell(layout.rows(), row, col))
                grid.masks[grid.Index(row, col)] = game::CodeColourMask(layout.cell(row, col));
        }
    }
    return grid;
}

/// Empty cells joined to the space below the board through empty cells (the row below the board
/// counts as open).
std::vector<char> OpenCells(const Grid& grid) {
    std::vector<char> open(grid.masks.size(), 0);
    std::vector<game::GridCell> stack;
    const int last = grid.rows - 1;
    for (int col = 0; col < game::kLayoutColumns; ++col) {
        if (game::IsGridCell(grid.rows, last, col) && grid.At(last, col) == 0) {
            open[grid.Index(last, col)] = 1;
            stack.push_back({last, col});
        }
    }
    while (!stack.empty()) {
        const game::GridCell cell = stack.back();
        stack.pop_back();
        game::GridCell next[6];
        const int count = game::GridNeighbours(grid.rows, cell.row, cell.col, next);
        for (int i = 0; i < count; ++i) {
            const int index = grid.Index(next[i].row, next[i].col);
            if (grid.masks[index] == 0 && !open[index]) {
                open[index] = 1;
                stack.push_back(next[i]);
            }
        }
    }
    return open;
}

/// Whether a cell of the last row is reachable from below: every bubble there is.
bool TouchesOpen(const Grid& grid, const std::vector<char>& open, game::GridCell cell) {
    if (cell.row == grid.rows - 1)
        return true;
    game::GridCell next[6];
    const int count = game::GridNeighbours(grid.rows, cell.row, cell.col, next);
    for (int i = 0; i < count; ++i) {
        if (open[grid.Index(next[i].row, next[i].col)])
            return true;
    }
    return false;
}

/// Bubbles left hanging from row 0 once the cells marked in `gone` are removed.
int Hanging(const Grid& grid, const std::vector<char>& gone) {
    std::vector<char> held(grid.masks.size(), 0);
    std::vector<game::GridCell> stack;
    for (int col = 0; col < game::kLayoutColumns; ++col) {
        const int index = grid.Index(0, col);
        if (grid.masks[index] != 0 && !gone[index]) {
            held[index] = 1;
            stack.push_back({0, col});
        }
    }
    int count = static_cast<int>(stack.size());
    while (!stack.empty()) {
        const game::GridCell cell = stack.back();
        stack.pop_back();
        game::GridCell next[6];
        const int n = game::GridNeighbours(grid.rows, cell.row, cell.col, next);
        for (int i = 0; i < n; ++i) {
            const int index = grid.Index(next[i].row, next[i].col);
            if (grid.masks[index] != 0 && !gone[index] && !held[index]) {
                held[index] = 1;
                ++count;
                stack.push_back(next[i]);
            }
        }
    }
    return count;
}

}  // namespace

int LargestOpeningDrop(game::LayoutView layout) {
    const Grid grid = Read(layout);
    const std::vector<char> open = OpenCells(grid);
    int bubbles = 0;
    for (const int mask : grid.masks) bubbles += mask != 0 ? 1 : 0;
    int largest = 0;
    for (int colour = 0; colour < game::kColourCount; ++colour) {
        const int bit = 1 << colour;
        std::vector<char> seen(grid.masks.size(), 0);
        for (int start = 0; start < static_cast<int>(grid.masks.size()); ++start) {
            if (!(grid.masks[start] & bit) || seen[start])
                continue;
            std::vector<game::GridCell> group = {{start / game::kLayoutColumns, start % game::kLayoutColumns}};
            seen[start] = 1;
            bool reachable = false;
            for (std::size_t i = 0; i < group.size(); ++i) {
                reachable = reachable || TouchesOpen(grid, open, group[i]);
                game::GridCell next[6];
                const int n = game::GridNeighbours(grid.rows, group[i].row, group[i].col, next);
                for (int k = 0; k < n; ++k) {
                    const int index = grid.Index(next[k].row, next[k].col);
                    if ((grid.masks[index] & bit) && !seen[index]) {
                        seen[index] = 1;
                        group.push_back(next[k]);
                    }
                }
            }
            if (group.size() < 2 || !reachable)
                continue;
            std::vector<char> gone(grid.masks.size(), 0);
            for (const game::GridCell& cell : group) gone[grid.Index(cell.row, cell.col)] = 1;
            const int dropped = bubbles - Hanging(grid, gone);
            if (dropped > largest)
                largest = dropped;
        }
    }
    return largest;
}

bool IsGiveAway(game::LayoutView layout) {
    int bubbles = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) bubbles += layout.data()[i] != 0 ? 1 : 0;
    return 2 * LargestOpeningDrop(layout) > bubbles;
}

bool TopRowHasOneCode(game::LayoutView layout) {
    int code = 0;
    for (int col = 0; col < game::kLayoutColumns; ++col) {
        const int c = layout.cell(0, col);
        if (c == 0)
            continue;
        if (code != 0 && c != code)
            return false;
        code = c;
    }
    return true;
}

}  // namespace levelgen
