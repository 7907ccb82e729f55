// Board codes: one board and its shot count as a short line of text that players copy, paste and
// put in a link, and that the game reads back to the same cells.
//
// A code is `BW1-` (the code's version) and then the URL-safe base64 (A-Z a-z 0-9 - _, no padding)
// of: the row count (1 byte), the shot count (2 bytes, high byte first), the cells packed 5 bits
// each, high bit first, row by row (odd rows without their column 10, which is always 0), zero bits
// up to a whole byte, and a CRC-32 of "BW1-" and all those bytes (4 bytes, high byte first).
// The tallest board (79 rows) makes a code of 706 characters; a 19-row board one of about 180.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/board_rules.h"
#include "game/data/layout_grid.h"
#include "game/data/layout_view.h"

namespace game {

/// What every code of this version starts with.
inline constexpr std::string_view kBoardCodePrefix = "BW1-";

/// The longest code there is, that of a board of kMaxBoardRows rows. Longer text is refused unread.
std::size_t MaxBoardCodeLength();

/// A decoded board, or why the text is not one.
struct BoardCodeResult {
    std::vector<unsigned char> cells;  ///< rows x 11 cell codes, top row first
    int rows = 0;
    int shots = 0;
    /// Empty when the code was read; else what is wrong, in words for the player ("the board code is
    /// damaged: its checksum does not match; copy the whole code again").
    std::string error;
    /// The cell at fault when the code was whole but its board breaks a rule at a cell (a floating
    /// bubble, an empty row), so the editor can show where.
    std::optional<GridCell> cell;

    bool ok() const { return error.empty(); }
    LayoutView view() const { return LayoutView(cells.data(), rows); }
};

/// The code of `cells` with `shots` shots, or an empty text when the board breaks a rule
/// (FindBoardFault says which): a code always decodes, and only to a playable board.
std::string EncodeBoardCode(LayoutView cells, int shots);

/// Reads a code; spaces, tabs and line ends around it are ignored. Any text gives either the board
/// or an error, never more work than the longest code takes: a code of another version, a damaged
/// checksum, a cut or overlong code and a board that breaks a rule are each refused with their own
/// message.
BoardCodeResult DecodeBoardCode(std::string_view text);

/// True when `text`, once trimmed, starts like a board code of any version ("BW" and a digit), so a
/// reader that takes either a code or the level text knows which it holds.
bool LooksLikeBoardCode(std::string_view text);

}  // namespace game
