/*
 * Checks how a board draft changes, step by step and at its limits. Edits answer true when they
 * changed the board and false when they were refused, and the tests rest on those answers, on
 * whole boards compared for equality and on the revision number. Each test starts from its own
 * draft, so no state passes between them. The last two tests build boards by hand, one to see a
 * loaded board brought within the limits, the other to see which problem a draft reports.
 */
#include "game/editor/board_draft.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game::editor {
namespace {

// Cells lie row after row, and an odd row takes up a full kLayoutColumns too: with 11 columns, row
// 1 column 10 is index 21, a slot that exists but is no cell of the board.
int At(const DraftBoard& b, int row, int col) {
    return b.cells[static_cast<size_t>(row * kLayoutColumns + col)];
}

// Every edit is one step: undo walks back through each board exactly, redo forward again, and an
// edit after an undo drops what could have been redone.
TEST(BoardDraft, UndoAndRedoStepThroughEveryEdit) {
    BoardDraft draft;
    // The order matters, as each edit has to change the board: Paint(2, 10, 6) needs the row
    // AddRow made, and RemoveRow needs a third row to take away.
    const std::vector<std::function<bool(BoardDraft&)>> edits = {
        [](BoardDraft& d) { return d.Paint(0, 3, 14); }, [](BoardDraft& d) { return d.AddRow(); },
        [](BoardDraft& d) { return d.Paint(2, 10, 6); }, [](BoardDraft& d) { return d.SetShots(44); },
        [](BoardDraft& d) { return d.Mirror(); },        [](BoardDraft& d) { return d.RemoveRow(); },
        [](BoardDraft& d) { return d.Clear(); },
    };
    // Holds the starting board and one board after each edit, eight for seven edits, so undoing
    // edit i must give seen[i - 1].
    std::vector<DraftBoard> seen = {draft.board()};
    for (const auto& edit : edits) {
        ASSERT_TRUE(edit(draft));
        seen.push_back(draft.board());
    }
    for (size_t i = seen.size() - 1; i > 0; --i) {
        ASSERT_TRUE(draft.Undo());
        EXPECT_EQ(draft.board(), seen[i - 1]) << "undo to step " << i - 1;
    }
    EXPECT_FALSE(draft.Undo());
    for (size_t i = 1; i < seen.size(); ++i) {
        ASSERT_TRUE(draft.Redo());
        EXPECT_EQ(draft.board(), seen[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(draft.Redo());
    // The redo loop ended on the newest board, so this undo leaves one step to redo. Without it
    // the last check would pass even if Paint dropped nothing.
    draft.Undo();
    draft.Paint(1, 0, 3);
    EXPECT_FALSE(draft.CanRedo());
}

TEST(BoardDraft, RefusesEditsOutsideTheRulesAndNoOps) {
    BoardDraft draft;
    const unsigned start = draft.revision();
    EXPECT_FALSE(draft.Paint(1, 10, 2)) << "an odd row has no column 10";
    EXPECT_FALSE(draft.Paint(2, 0, 2)) << "no row 2 yet";
    EXPECT_FALSE(draft.Paint(0, -1, 2));
    EXPECT_FALSE(draft.Paint(0, 0, 22));
    EXPECT_FALSE(draft.Paint(0, 0, draft.cell(0, 0))) << "the same code is no edit";
    EXPECT_FALSE(draft.RemoveRow()) << "a board keeps two rows";
    EXPECT_FALSE(draft.SetShots(draft.shots()));
    EXPECT_EQ(draft.revision(), start);
    EXPECT_FALSE(draft.CanUndo());

    // A shot count out of range is pulled to the nearest limit, unlike a cell code out of range,
    // which is refused.
    draft.SetShots(100000);
    EXPECT_EQ(draft.shots(), kMaxBoardShots);
    draft.SetShots(-3);
    EXPECT_EQ(draft.shots(), kMinBoardShots);
    // AddRow answers false at the limit, and that ends the loop.
    while (draft.AddRow()) {
    }
    EXPECT_EQ(draft.rows(), kMaxBoardRows);
}

TEST(BoardDraft, MirrorsEachRowWithinItsOwnCells) {
    BoardDraft draft;
    draft.AddRow();
    draft.Paint(0, 0, 3);
    // The odd row mirrors over ten cells, so column 0 goes to 9 - 0 = 9. Mirrored over eleven it
    // would land in column 10, where the row has no cell. In even rows column 1 goes to 10 - 1 =
    // 9.
    draft.Paint(1, 0, 4);  // odd row: columns 0..9
    draft.Paint(2, 1, 7);
    draft.Mirror();
    EXPECT_EQ(At(draft.board(), 0, 10), 3);
    EXPECT_EQ(At(draft.board(), 1, 9), 4);
    EXPECT_EQ(At(draft.board(), 1, 10), 0) << "an odd row's column 10 stays empty";
    EXPECT_EQ(At(draft.board(), 2, 9), 7);
    const DraftBoard mirrored = draft.board();
    draft.Mirror();
    draft.Mirror();
    EXPECT_EQ(draft.board(), mirrored);
}

TEST(BoardDraft, LoadedBoardsAreKeptWithinTheRules) {
    DraftBoard wild;
    wild.rows = 100;
    wild.shots = 0;
    // Both faults must end as 0: the codes of 30 in the first three rows, and the cells missing
    // from the rows after them.
    wild.cells.assign(3 * kLayoutColumns, 30);  // too short, codes out of range
    const DraftBoard b = Normalised(wild);
    EXPECT_EQ(b.rows, kMaxBoardRows);
    EXPECT_EQ(b.cells.size(), static_cast<size_t>(kMaxBoardRows * kLayoutColumns));
    EXPECT_EQ(b.shots, kMinBoardShots);
    for (unsigned char c : b.cells) EXPECT_EQ(c, 0);
}

// The problems the editor shows before it lets a board be played, and where.
TEST(BoardDraft, ProblemNamesTheEmptyRowOrTheFloatingBubble) {
    // Rows list their leading cells and the rest stay 0. With emptyRow and floatRow both -1 the
    // board has no problem.
    struct Case {
        const char* what;
        std::vector<std::vector<int>> rows;
        int emptyRow;
        int floatRow, floatCol;  // -1: none
    };
    // Odd rows sit half a cell to the right, so the bubble at row 1 column 0 touches columns 0 and
    // 1 above it and hangs from the 1 in column 1. The 5 at row 2 column 6 has no bubble next to
    // it.
    const Case cases[] = {
        {"fine", {{1, 1, 1}, {2, 2}, {0, 3}}, -1, -1, -1},
        {"empty top row", {{0}, {2, 2}}, 0, -1, -1},
        {"empty middle row", {{1}, {0}, {1}}, 1, -1, -1},
        {"empty last row", {{1}, {1}, {0}}, 2, -1, -1},
        {"bubble hanging from nothing", {{1}, {1}, {0, 0, 0, 0, 0, 0, 5}}, -1, 2, 6},
        {"odd row hangs to the right", {{0, 1}, {1}}, -1, -1, -1},
    };
    for (const Case& c : cases) {
        DraftBoard b;
        b.rows = static_cast<int>(c.rows.size());
        b.shots = 20;
        b.cells.assign(static_cast<size_t>(b.rows * kLayoutColumns), 0);
        for (int r = 0; r < b.rows; ++r) {
            for (size_t col = 0; col < c.rows[static_cast<size_t>(r)].size(); ++col)
                b.cells[static_cast<size_t>(r * kLayoutColumns) + col] =
                    static_cast<unsigned char>(c.rows[static_cast<size_t>(r)][col]);
        }
        const auto problem = BoardDraft(b).Problem();
        if (c.emptyRow < 0 && c.floatRow < 0) {
            // The message is read just when the check fails, which is when there is a problem to
            // read it from.
            EXPECT_FALSE(problem) << c.what << ": " << problem->message;
            continue;
        }
        ASSERT_TRUE(problem) << c.what;
        // A floating bubble is reported through its cell, with the row left at -1, which is what
        // emptyRow holds in that case.
        EXPECT_EQ(problem->row, c.emptyRow) << c.what;
        if (c.floatRow >= 0) {
            ASSERT_TRUE(problem->cell) << c.what;
            EXPECT_EQ(*problem->cell, (GridCell{c.floatRow, c.floatCol})) << c.what;
            EXPECT_NE(problem->message.find("hangs from nothing"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace game::editor
