/*
 * Edits one board through whole-board snapshots. An edit makes a changed board and passes it to
 * Commit, which ignores it when it equals the current one and otherwise stores the old state for
 * undo. Undo and Redo move states between two stacks around the current board. The revision rises
 * on all three paths, so figures worked out for an earlier state can be recognised. A board from
 * outside goes through Normalised first, which makes the row x 11 indexing used here valid.
 */
#include "game/editor/board_draft.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "game/data/board_rules.h"
#include "game/data/cell_codes.h"

namespace game::editor {

namespace {

bool RowEmpty(const DraftBoard& b, int row) {
    for (int col = 0; col < kLayoutColumns; ++col) {
        if (b.cells[static_cast<size_t>(row * kLayoutColumns + col)] != 0)
            return false;
    }
    return true;
}

DraftBoard Starter() {
    DraftBoard b;
    b.rows = 2;
    b.shots = 30;
    b.cells.assign(2 * kLayoutColumns, 0);
    for (int col = 0; col < kLayoutColumns; ++col) b.cells[static_cast<size_t>(col)] = 1;
    // Row 1 is odd and has 10 cells, so the loop stops early and column 10 keeps its 0.
    for (int col = 0; col < kLayoutColumns - 1; ++col) b.cells[static_cast<size_t>(kLayoutColumns + col)] = 2;
    return b;
}

}  // namespace

DraftBoard Normalised(DraftBoard board) {
    board.rows = std::clamp(board.rows, kMinBoardRows, kMaxBoardRows);
    // The clamped row count sets the size: a short vector is filled up with empty cells, a long
    // one loses its tail.
    board.cells.resize(static_cast<size_t>(board.rows * kLayoutColumns), 0);
    for (int row = 0; row < board.rows; ++row) {
        for (int col = 0; col < kLayoutColumns; ++col) {
            unsigned char& code = board.cells[static_cast<size_t>(row * kLayoutColumns + col)];
            if (code > kMaxCellCode || !IsGridCell(board.rows, row, col))
                code = 0;
        }
    }
    board.shots = std::clamp(board.shots, kMinBoardShots, kMaxBoardShots);
    return board;
}

BoardDraft::BoardDraft() : board_(Starter()) {}

BoardDraft::BoardDraft(DraftBoard board) : board_(Normalised(std::move(board))) {}

bool BoardDraft::Commit(DraftBoard next) {
    // Leaving here keeps the redo stack when an edit changes nothing, such as painting a cell with
    // the code it holds.
    if (next == board_)
        return false;
    undo_.push_back(std::move(board_));
    if (undo_.size() > static_cast<size_t>(kMaxUndo))
        undo_.erase(undo_.begin());
    redo_.clear();
    board_ = std::move(next);
    ++revision_;
    return true;
}

bool BoardDraft::Paint(int row, int col, int code) {
    // The column must be checked before indexing: row 1, column 11 would give index 22, which is
    // row 2, column 0.
    if (!IsGridCell(board_.rows, row, col) || code < 0 || code > kMaxCellCode)
        return false;
    DraftBoard next = board_;
    next.cells[static_cast<size_t>(row * kLayoutColumns + col)] = static_cast<unsigned char>(code);
    return Commit(std::move(next));
}

bool BoardDraft::AddRow() {
    if (board_.rows >= kMaxBoardRows)
        return false;
    DraftBoard next = board_;
    ++next.rows;
    next.cells.resize(static_cast<size_t>(next.rows * kLayoutColumns), 0);
    return Commit(std::move(next));
}

bool BoardDraft::RemoveRow() {
    if (board_.rows <= kMinBoardRows)
        return false;
    DraftBoard next = board_;
    --next.rows;
    next.cells.resize(static_cast<size_t>(next.rows * kLayoutColumns));
    return Commit(std::move(next));
}

bool BoardDraft::SetShots(int shots) {
    DraftBoard next = board_;
    next.shots = std::clamp(shots, kMinBoardShots, kMaxBoardShots);
    return Commit(std::move(next));
}

bool BoardDraft::Mirror() {
    DraftBoard next = board_;
    for (int row = 0; row < next.rows; ++row) {
        unsigned char* line = next.cells.data() + row * kLayoutColumns;
        // In an odd row column 0 trades with column 9, and the unused column 10 stays out of the
        // swap.
        std::reverse(line, line + (row % 2 ? kLayoutColumns - 1 : kLayoutColumns));
    }
    return Commit(std::move(next));
}

bool BoardDraft::Clear() {
    DraftBoard next = board_;
    std::fill(next.cells.begin(), next.cells.end(), 0);
    return Commit(std::move(next));
}

bool BoardDraft::Replace(DraftBoard board) {
    return Commit(Normalised(std::move(board)));
}

bool BoardDraft::Undo() {
    if (undo_.empty())
        return false;
    redo_.push_back(std::move(board_));
    board_ = std::move(undo_.back());
    undo_.pop_back();
    // The count goes up, not back: one edit and its undo leave it 2 higher.
    ++revision_;
    return true;
}

bool BoardDraft::Redo() {
    if (redo_.empty())
        return false;
    // No trimming is needed: redo states came off the undo stack, so both together stay within
    // kMaxUndo.
    undo_.push_back(std::move(board_));
    board_ = std::move(redo_.back());
    redo_.pop_back();
    ++revision_;
    return true;
}

std::optional<DraftProblem> BoardDraft::Problem() const {
    const auto fault = FindBoardFault(board_.view(), board_.shots);
    if (!fault)
        return std::nullopt;
    DraftProblem p;
    p.message = fault->message;
    if (!p.message.empty())
        p.message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(p.message[0])));
    // An empty row is shown as the row, anything else at its cell.
    if (fault->cell && RowEmpty(board_, fault->cell->row)) {
        p.row = fault->cell->row;
    } else {
        p.cell = fault->cell;
    }
    return p;
}

}  // namespace game::editor
