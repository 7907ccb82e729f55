/*
 * Turns a layout into a grid of colour masks and answers questions about it by flood fill, without
 * simulating play. One fill climbs from the last row through empty cells to find where shots can
 * go, another descends from row 0 through bubbles to find what still hangs. The burst search
 * combines both: it lists the reachable groups, counts what each would bring down, then builds the
 * board left by the best few and searches again with the remaining shots. The top-row check works
 * on the raw cell codes instead.
 */
#include "tools/level_generator/board_checks.h"

#include <algorithm>
#include <vector>

#include "game/data/cell_codes.h"
#include "game/data/layout_grid.h"

namespace levelgen {

namespace {

/// Bursts followed after each burst: the ones that bring down the most.
constexpr int kBeam = 3;

/// A board as colour masks per cell (0 when empty), 11 cells a row.
struct Grid {
    int rows = 0;
    std::vector<int> masks;
    // Must equal the number of non-zero masks, because drops are worked out by subtracting the
    // hanging bubbles from it.
    int bubbles = 0;
    int Index(game::GridCell cell) const { return cell.row * game::kLayoutColumns + cell.col; }
    game::GridCell Cell(int index) const {
        return {index / game::kLayoutColumns, index % game::kLayoutColumns};
    }
};

Grid Read(game::LayoutView layout) {
    Grid grid{layout.rows(), std::vector<int>(layout.size(), 0), 0};
    for (int row = 0; row < layout.rows(); ++row) {
        for (int col = 0; col < game::kLayoutColumns; ++col) {
            // Positions that are not cells keep mask 0 and so never count as bubbles.
            if (game::IsGridCell(layout.rows(), row, col)) {
                const int mask = game::CodeColourMask(layout.cell(row, col));
                grid.masks[grid.Index({row, col})] = mask;
                grid.bubbles += mask != 0 ? 1 : 0;
            }
        }
    }
    return grid;
}

/// Empty cells joined to the space below the board through empty cells.
std::vector<char> OpenCells(const Grid& grid) {
    std::vector<char> open(grid.masks.size(), 0);
    std::vector<game::GridCell> stack;
    const int last = grid.rows - 1;
    for (int col = 0; col < game::kLayoutColumns; ++col) {
        // The cell test matters here: a position outside the grid also has mask 0 and would
        // otherwise be taken for an empty cell.
        if (game::IsGridCell(grid.rows, last, col) && grid.masks[grid.Index({last, col})] == 0) {
            open[grid.Index({last, col})] = 1;
            stack.push_back({last, col});
        }
    }
    while (!stack.empty()) {
        const game::GridCell cell = stack.back();
        stack.pop_back();
        game::GridCell next[6];
        const int count = game::GridNeighbours(grid.rows, cell.row, cell.col, next);
        for (int i = 0; i < count; ++i) {
            const int index = grid.Index(next[i]);
            if (grid.masks[index] == 0 && !open[index]) {
                // Marked when pushed, not when popped, so a cell enters the stack at most once.
                open[index] = 1;
                stack.push_back(next[i]);
            }
        }
    }
    return open;
}

/// A bubble a shot can reach: in the last row (the space below is open), or next to an open cell.
bool Reachable(const Grid& grid, const std::vector<char>& open, game::GridCell cell) {
    if (cell.row == grid.rows - 1)
        return true;
    game::GridCell next[6];
    const int count = game::GridNeighbours(grid.rows, cell.row, cell.col, next);
    for (int i = 0; i < count; ++i) {
        if (open[grid.Index(next[i])])
            return true;
    }
    return false;
}

/// Marks what still hangs from row 0 once the cells marked `gone` are removed; returns how many.
/// `held` is cleared first; `stack` is scratch.
int Hang(const Grid& grid, const std::vector<char>& gone, std::vector<char>& held,
         std::vector<game::GridCell>& stack) {
    // The fill treats cells in `gone` as empty without touching the masks, so one grid can be
    // tested against many groups. Each held cell is pushed once, which makes the number of pops
    // the number of hanging bubbles.
    std::fill(held.begin(), held.end(), 0);
    stack.clear();
    for (int col = 0; col < game::kLayoutColumns; ++col) {
        const int index = grid.Index({0, col});
        if (grid.masks[index] != 0 && !gone[index]) {
            held[index] = 1;
            stack.push_back({0, col});
        }
    }
    int count = 0;
    while (!stack.empty()) {
        const game::GridCell cell = stack.back();
        stack.pop_back();
        ++count;
        game::GridCell next[6];
        const int n = game::GridNeighbours(grid.rows, cell.row, cell.col, next);
        for (int i = 0; i < n; ++i) {
            const int index = grid.Index(next[i]);
            if (grid.masks[index] != 0 && !gone[index] && !held[index]) {
                held[index] = 1;
                stack.push_back(next[i]);
            }
        }
    }
    return count;
}

// One possible burst: `dropped` counts the group itself plus what falls with it, `cost` is in
// shots, and `group` holds cell indices that Burst can replay on the same grid.
struct Option {
    int dropped = 0;
    int cost = 0;
    std::vector<int> group;
};

/// Every burst a shot can reach on `grid` that costs at most `shots`, with what it brings down.
std::vector<Option> Bursts(const Grid& grid, int shots) {
    const std::vector<char> open = OpenCells(grid);
    std::vector<Option> options;
    std::vector<char> gone(grid.masks.size(), 0);
    std::vector<char> held(grid.masks.size(), 0);
    std::vector<game::GridCell> stack;
    std::vector<int> group;
    for (int colour = 0; colour < game::kColourCount; ++colour) {
        const int bit = 1 << colour;
        // Starts afresh for each colour, since a two-colour bubble can belong to a group of either
        // colour: mask 5 is visited for colour 0 and again for colour 2.
        std::vector<char> seen(grid.masks.size(), 0);
        for (int start = 0; start < static_cast<int>(grid.masks.size()); ++start) {
            if (!(grid.masks[start] & bit) || seen[start])
                continue;
            group.assign(1, start);
            seen[start] = 1;
            bool reachable = false;
            // `group` is also the queue of the fill and grows inside the loop, so it is walked by
            // index; a push may reallocate it and invalidate iterators.
            for (std::size_t i = 0; i < group.size(); ++i) {
                const game::GridCell cell = grid.Cell(group[i]);
                // One reachable member is enough for the whole group to burst.
                reachable = reachable || Reachable(grid, open, cell);
                game::GridCell next[6];
                const int n = game::GridNeighbours(grid.rows, cell.row, cell.col, next);
                for (int k = 0; k < n; ++k) {
                    const int index = grid.Index(next[k]);
                    if ((grid.masks[index] & bit) && !seen[index]) {
                        seen[index] = 1;
                        group.push_back(index);
                    }
                }
            }
            const int cost = group.size() >= 2 ? 1 : 2;
            if (!reachable || cost > shots)
                continue;
            for (const int index : group) gone[index] = 1;
            // With 10 bubbles, a group of 3 and 5 still hanging, this gives 5: the group and 2
            // that fall with it.
            const int dropped = grid.bubbles - Hang(grid, gone, held, stack);
            // Only the group's own marks are cleared, leaving `gone` all zero for the next group.
            for (const int index : group) gone[index] = 0;
            options.push_back({dropped, cost, group});
        }
    }
    return options;
}

/// The board once `group` bursts: the group and every bubble that no longer hangs from row 0 gone.
Grid Burst(const Grid& grid, const std::vector<int>& group) {
    std::vector<char> gone(grid.masks.size(), 0);
    for (const int index : group) gone[index] = 1;
    std::vector<char> held(grid.masks.size(), 0);
    std::vector<game::GridCell> stack;
    // Keeps the row count and size, so cell indices mean the same before and after the burst.
    Grid after{grid.rows, std::vector<int>(grid.masks.size(), 0), 0};
    after.bubbles = Hang(grid, gone, held, stack);
    for (std::size_t i = 0; i < grid.masks.size(); ++i) after.masks[i] = held[i] ? grid.masks[i] : 0;
    return after;
}

// The biggest single burst along any followed chain, not the sum of a chain. Recursion ends
// because each burst costs at least one shot. `enough` only cuts the search short, so the result
// may then be below the true maximum but is still at least `enough`.
int Largest(const Grid& grid, int shots, int enough) {
    if (shots <= 0 || grid.bubbles == 0)
        return 0;
    std::vector<Option> options = Bursts(grid, shots);
    // Stable, so bursts with equal drops stay in the order found and the same board always follows
    // the same ones.
    std::stable_sort(options.begin(), options.end(),
                     [](const Option& a, const Option& b) { return a.dropped > b.dropped; });
    int largest = options.empty() ? 0 : options.front().dropped;
    for (std::size_t i = 0; i < options.size() && i < static_cast<std::size_t>(kBeam); ++i) {
        // Once `enough` is met, the remaining options are skipped without recursing.
        if (largest >= enough || shots - options[i].cost <= 0)
            continue;
        largest = std::max(largest, Largest(Burst(grid, options[i].group), shots - options[i].cost, enough));
    }
    return largest;
}

}  // namespace

int LargestEarlyDrop(game::LayoutView layout, int shots) {
    const Grid grid = Read(layout);
    // No burst can drop more than the board holds, so this limit never stops the search early.
    return Largest(grid, shots, grid.bubbles + 1);
}

// Later bursts are also measured against the starting board. With 21 bubbles the search stops at
// 11, and 22 > 21 holds, while a best of 10 gives 20 and fails. An empty board gives 0 > 0, so
// false.
bool IsGiveAway(game::LayoutView layout) {
    const Grid grid = Read(layout);
    // Any burst past half the board settles it; the search stops there.
    return 2 * Largest(grid, kEarlyShots, grid.bubbles / 2 + 1) > grid.bubbles;
}

int ReachableColours(game::LayoutView layout) {
    const Grid grid = Read(layout);
    const std::vector<char> open = OpenCells(grid);
    int colours = 0;
    for (std::size_t i = 0; i < grid.masks.size(); ++i) {
        if (grid.masks[i] != 0 && Reachable(grid, open, grid.Cell(static_cast<int>(i))))
            colours |= grid.masks[i];
    }
    return colours;
}

// Compares codes, not colours, so a plain bubble and a two-colour one sharing its colour count as
// different. Empty cells are skipped, and a row without bubbles gives true.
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
