/*
 * Tests a board against the rules for playable boards and words the first failure as a message,
 * with a cell where one can be named. Each check relies on those before it: the size limits come
 * first, then one pass over the cells, and the hanging check sees only a layout whose codes and
 * row shapes have passed.
 */
#include "game/data/board_rules.h"

#include "game/data/cell_codes.h"

namespace game {

namespace {

std::string At(int row, int col) {
    return "row " + std::to_string(row) + ", column " + std::to_string(col);
}

}  // namespace

std::optional<BoardFault> FindBoardFault(LayoutView layout, int shots) {
    const int rows = layout.rows();
    // An empty view has 0 rows, so it is refused here before any cell is read.
    if (rows < kMinBoardRows || rows > kMaxBoardRows) {
        return BoardFault{"the board has " + std::to_string(rows) + " rows; a board has " +
                              std::to_string(kMinBoardRows) + " to " + std::to_string(kMaxBoardRows),
                          std::nullopt};
    }
    if (shots < kMinBoardShots || shots > kMaxBoardShots) {
        return BoardFault{"the shot count " + std::to_string(shots) + " is outside " +
                              std::to_string(kMinBoardShots) + ".." + std::to_string(kMaxBoardShots),
                          std::nullopt};
    }
    for (int row = 0; row < rows; ++row) {
        bool anyBubble = false;
        for (int col = 0; col < kLayoutColumns; ++col) {
            const int code = layout.cell(row, col);
            if (code < 0 || code > kMaxCellCode) {
                return BoardFault{At(row, col) + " holds cell code " + std::to_string(code) +
                                      ", outside 0.." + std::to_string(kMaxCellCode),
                                  GridCell{row, col}};
            }
            // Row and column are in range here, so this catches column 10 of an odd row: code 5 is
            // refused at row 3, column 10, but passes at row 2, column 10.
            if (code != 0 && !IsGridCell(rows, row, col)) {
                return BoardFault{"row " + std::to_string(row) + " is an odd row, so its column 10 must be 0",
                                  GridCell{row, col}};
            }
            anyBubble = anyBubble || code != 0;
        }
        // No single cell is to blame for an empty row, so the fault points at its first one.
        if (!anyBubble) {
            return BoardFault{
                "row " + std::to_string(row) + " is empty (every row holds at least one bubble)",
                GridCell{row, 0}};
        }
    }
    if (const auto floating = FindFloatingBubble(layout)) {
        return BoardFault{"the bubble at " + At(floating->row, floating->col) +
                              " hangs from nothing (every bubble must reach row 0 through its neighbours)",
                          floating};
    }
    return std::nullopt;
}

}  // namespace game
