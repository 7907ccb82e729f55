// The offset grid a layout lives on: even rows hold 11 cells, odd rows 10 cells shifted right by half
// a cell. Two cells are neighbours when they touch: the same row's columns c-1 and c+1, and in the rows
// above and below columns c-1 and c for an even row, columns c and c+1 for an odd row.
#pragma once

#include <optional>

#include "game/data/layout_view.h"

namespace game {

struct GridCell {
    int row = 0;
    int col = 0;
    bool operator==(const GridCell&) const = default;
};

/// True when (row, col) is a cell of a grid of `rows` rows.
bool IsGridCell(int rows, int row, int col);

/// Writes the neighbours of (row, col) inside a grid of `rows` rows to `out`; returns how many (0..6).
int GridNeighbours(int rows, int row, int col, GridCell out[6]);

/// The first bubble, in row order, that does not hang from row 0 through neighbouring bubbles, or
/// nothing when every bubble hangs.
std::optional<GridCell> FindFloatingBubble(LayoutView layout);

}  // namespace game
