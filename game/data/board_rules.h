// The rules every playable board keeps, whether it comes from the catalogue, a board code or the
// editor: 11 columns, 2 to 79 rows, odd rows of 10 cells (their column 10 is 0), cell codes 0..21,
// no empty row (so rows 0, 1 and the last hold a bubble), and no bubble that hangs from nothing.
#pragma once

#include <optional>
#include <string>

#include "game/data/layout_grid.h"
#include "game/data/layout_view.h"

namespace game {

/// The fewest rows a board has: rows 0 and 1 must each hold a bubble.
inline constexpr int kMinBoardRows = 2;
/// The most rows a board has: the board's walls reach that high, as the catalogue's tallest level.
inline constexpr int kMaxBoardRows = 79;
/// Shot counts a board may give: at least one shot, and at most what the editor lets an author set
/// (the catalogue's most is 76).
inline constexpr int kMinBoardShots = 1;
inline constexpr int kMaxBoardShots = 200;

/// Why a board cannot be played, for the player: `message` says what is wrong in plain words
/// ("row 4 is empty (every row holds at least one bubble)"), and `cell` names the cell at fault when
/// there is one, so the editor can show it.
struct BoardFault {
    std::string message;
    std::optional<GridCell> cell;
};

/// The first rule that `layout` with `shots` shots breaks, or nothing when it is a playable board.
/// Checked in this order: row count, shot count, then row by row the codes and empty rows, then
/// the hanging check (the first floating bubble in row order).
std::optional<BoardFault> FindBoardFault(LayoutView layout, int shots);

}  // namespace game
