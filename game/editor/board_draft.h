// The board an author edits: rows of 11 cell codes and a shot count, with undo and redo, kept within
// the layout rules (odd rows of 10, at least two rows, at most kMaxBoardRows), and checked against the
// rules the board build needs before it can be played (no empty row, no bubble hanging from nothing).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/board_rules.h"
#include "game/data/layout_grid.h"
#include "game/data/layout_view.h"

namespace game::editor {

/// One state of the board: what undo and redo step between.
struct DraftBoard {
    std::vector<unsigned char> cells;  ///< rows x 11 codes, row by row; odd rows keep column 10 at 0
    int rows = 0;
    int shots = 0;

    LayoutView view() const { return LayoutView(cells.data(), rows); }
    bool operator==(const DraftBoard&) const = default;
};

/// Why a board cannot be played, and the cell or row that shows it.
struct DraftProblem {
    std::string message;           ///< the text the editor shows, e.g. "Row 4 is empty"
    std::optional<GridCell> cell;  ///< the floating bubble, when that is the problem
    int row = -1;                  ///< the empty row, when that is the problem
};

class BoardDraft {
public:
    /// Undo keeps this many steps; the oldest go first.
    static constexpr int kMaxUndo = 200;

    /// A fresh board: two rows of colour 1 and 2, 30 shots.
    BoardDraft();
    /// Starts from `board` (rows clamped to kMinBoardRows..kMaxBoardRows, codes outside 0..21 and odd rows'
    /// column 10 cleared, shots clamped), with no undo history.
    explicit BoardDraft(DraftBoard board);

    const DraftBoard& board() const { return board_; }
    int rows() const { return board_.rows; }
    int shots() const { return board_.shots; }
    int cell(int row, int col) const { return board_.view().cell(row, col); }
    /// Counts the edits made so far (undo and redo count too): a rating of an older count is stale.
    unsigned revision() const { return revision_; }

    /// Puts `code` (0 erases) at (row, col). False, and nothing changes, for a cell outside the grid,
    /// a code outside 0..21 or a cell that holds it already.
    bool Paint(int row, int col, int code);
    /// Adds an empty row at the bottom (false at kMaxBoardRows).
    bool AddRow();
    /// Removes the bottom row (false at kMinBoardRows).
    bool RemoveRow();
    /// Sets the shots, clamped to kMinBoardShots..kMaxBoardShots; false when that changes nothing.
    bool SetShots(int shots);
    /// Mirrors the board left to right (an odd row's 10 cells mirror among themselves).
    bool Mirror();
    /// Empties every cell, keeping the rows and the shots.
    bool Clear();
    /// Replaces the whole board (a loaded one), as one step that undo takes back.
    bool Replace(DraftBoard board);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();

    /// What stops the board from being played (FindBoardFault, the rules every board keeps), or
    /// nothing when it can be: here the first empty row, else the first bubble (in row order) that
    /// hangs from nothing.
    std::optional<DraftProblem> Problem() const;

private:
    bool Commit(DraftBoard next);

    DraftBoard board_;
    std::vector<DraftBoard> undo_, redo_;
    unsigned revision_ = 0;
};

/// Keeps `board` within the rules BoardDraft keeps (see its constructor).
DraftBoard Normalised(DraftBoard board);

}  // namespace game::editor
