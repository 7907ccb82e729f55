// Where a stopped shot lands and how the board moves after it, on small text boards: the cell
// rule's halves and clamps, rows pulled back into the grid, a taken cell mended to a free one, and
// the board's advance after a clear or a quiet landing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "game/data/bubble_layout_data.h"
#include "game/rules/rules.h"
#include "tests/support/rules_grid_text.h"

namespace {

using game::rules::Advance;
using game::rules::Board;
using game::rules::CellPos;
using testsupport::BoardOfText;

/// A world point given in cells from the board's middle: x in cell widths (0 is column 5 of an
/// even row), y in rows downwards (0 is row 0).
engine::Vec3 InCells(const Board& b, float x, float y) {
    return b.board.ToWorld({x * b.gridWidth, -y * b.gridHeight, 0.0f});
}

TEST(LandingCell, TheNearestCellHalvesToEvenClampedIntoTheGridOrMendedToAFreeOne) {
    const std::vector<std::string> open = {"1 1 1 1 1 1 1 1 1 1 1", " 2 2 2 2 2 2 2 2 2 2",
                                           "3 . . . . . . . . . 3", " 4 . . . . . . . . ."};
    const std::vector<std::string> left = {"1 . . . . . . . . . .", " 2 . . . . . . . . ."};
    const std::vector<std::string> twoFull = {"1 1 1 1 1 1 1 1 1 1 1", " 2 2 2 2 2 2 2 2 2 2"};
    const std::vector<std::string> threeFull = {"1 1 1 1 1 1 1 1 1 1 1", " 2 2 2 2 2 2 2 2 2 2",
                                                "3 3 3 3 3 3 3 3 3 3 3"};
    struct Case {
        const char* what;
        const std::vector<std::string>& board;
        float x, y;  ///< where the shot stopped (InCells)
        CellPos cell;
    };
    const Case cases[] = {
        {"halfway between rows 2 and 3 and columns 4 and 5", open, -0.5f, 2.5f, {2, 4}},
        {"halfway between columns 3 and 4 of an odd row", open, -1.0f, 3.0f, {3, 4}},
        {"off a cell centre", open, 0.3f, 3.2f, {3, 5}},
        {"right of an odd row's last cell", open, 9.0f, 3.0f, {3, 9}},
        {"left of column 0, below the lowest row: a new row", open, -9.0f, 4.0f, {4, 0}},
        {"right of an even row's last cell in the new row", open, 9.0f, 4.0f, {4, 10}},
        // The cell rule gives row -1, an odd row, column 4; in row 0 the nearest column is 5.
        {"above row 0: pulled into row 0", left, 0.0f, -0.7f, {0, 5}},
        {"four rows past the grid's end: pulled into the new row", left, 0.0f, 6.0f, {2, 5}},
        // Cell (1, 5) is centred at x 0.5; its free neighbours are (2, 5) at 0 and (2, 6) at 1.
        {"taken, leaning left", twoFull, 0.4f, 1.1f, {2, 5}},
        {"taken, leaning right", twoFull, 0.6f, 1.1f, {2, 6}},
        {"taken, and all its neighbours: the nearest free cell anywhere", threeFull, 0.5f, 1.0f, {3, 5}},
    };
    for (const Case& c : cases) {
        const Board b = BoardOfText(c.board);
        const CellPos cell = game::rules::LandingCell(b, InCells(b, c.x, c.y));
        EXPECT_EQ(cell, c.cell) << c.what << ": got (" << cell.row << "," << cell.col << ")";
    }
}

TEST(LandingCell, AnyStopGoesToAFreeCellAtMostOneRowPastTheGrid) {
    // Random boards with holes and random stops over and around them.
    engine::Rng rng(7);
    for (int boardIndex = 0; boardIndex < 40; ++boardIndex) {
        std::vector<std::string> rows;
        const int rowCount = rng.Range(1, 9);
        for (int r = 0; r < rowCount; ++r) {
            std::string row;
            for (int c = 0; c <= game::rules::LastColumn(r); ++c) row += rng.Value() < 0.7f ? '1' : '.';
            rows.push_back(row);
        }
        rows[0][0] = '1';
        Board b = BoardOfText(rows);
        for (int i = 0; i < 50; ++i) {
            const engine::Vec3 stop = InCells(b, rng.Range(-6.0f, 6.0f), rng.Range(-2.0f, rowCount + 3.0f));
            const CellPos cell = game::rules::LandingCell(b, stop);
            ASSERT_TRUE(cell.valid()) << "board " << boardIndex;
            ASSERT_LE(cell.row, b.rowCount()) << "board " << boardIndex;
            ASSERT_TRUE(cell.col >= 0 && cell.col <= game::rules::LastColumn(cell.row))
                << "board " << boardIndex;
            ASSERT_FALSE(b.Filled(cell.row, cell.col)) << "board " << boardIndex;
        }
    }
}

/// A 19-row board: at rest it has room for about four and three quarter rows above its lowest height.
Board TallBoard() {
    std::vector<std::string> rows;
    for (int r = 0; r < 19; ++r) rows.push_back(r % 2 ? "2 3 2 3 2 3 2 3 2 3" : "3 2 3 2 3 2 3 2 3 2 3");
    return BoardOfText(rows);
}

/// Empties the lowest `k` rows of `b`, as a burst would.
void ClearLowestRows(Board& b, int k) {
    for (int i = 0; i < k; ++i) {
        const int row = b.rowCount() - 1 - i;
        for (int col = 0; col <= game::rules::LastColumn(row); ++col) b.Clear({row, col});
    }
}

TEST(Advance, AfterAClearTheBoardComesDownByTheRowsClearedInHalfASecondOrASecondFromThree) {
    struct Case {
        int rows;
        int steps;  ///< of 1/120 s: half a second, or a whole one from three rows
    };
    for (const Case c : {Case{0, 60}, Case{1, 60}, Case{2, 60}, Case{3, 120}}) {
        Board b = TallBoard();
        const float startY = b.BoardWorldY();
        ClearLowestRows(b, c.rows);
        Advance a = game::rules::AdvanceAfterClear(b);
        EXPECT_EQ(b.rowCount(), 19 - c.rows) << "the emptied rows are dropped";
        EXPECT_EQ(a.kind, Advance::Kind::Down) << c.rows;
        EXPECT_EQ(a.rows, c.rows);
        game::rules::ApplyAdvance(b, a);
        // The frame that starts the move and the one that finds it done count too.
        EXPECT_EQ(a.frames, c.steps + 2) << c.rows;
        EXPECT_NEAR(b.BoardWorldY(), startY - static_cast<float>(c.rows) * b.yDiff, 1e-5f) << c.rows;
        EXPECT_NEAR(b.CellWorld(b.rowCount() - 1, 0).y, b.yLowest, 1e-4f) << c.rows;
    }
}

TEST(Advance, TheBoardStopsAtItsLowestHeightAndAnEmptyGridStays) {
    Board b = TallBoard();
    ClearLowestRows(b, 6);
    Advance a = game::rules::AdvanceAfterClear(b);
    EXPECT_EQ(a.rows, 6);
    game::rules::ApplyAdvance(b, a);
    EXPECT_FLOAT_EQ(b.BoardWorldY(), b.minY);

    ClearLowestRows(b, 2);
    a = game::rules::AdvanceAfterClear(b);
    EXPECT_EQ(a.kind, Advance::Kind::None);
    game::rules::ApplyAdvance(b, a);
    EXPECT_EQ(a.frames, 0);
    EXPECT_FLOAT_EQ(b.BoardWorldY(), b.minY);

    ClearLowestRows(b, b.rowCount());
    EXPECT_EQ(game::rules::AdvanceAfterClear(b).kind, Advance::Kind::None);
    EXPECT_TRUE(b.rows.empty());
}

TEST(Advance, AQuietLandingBelowTheLowestLineMovesTheBoardUpOneRow) {
    struct Case {
        float below;  ///< world units under the lowest line
        Advance::Kind kind;
    };
    for (const Case c :
         {Case{-0.2f, Advance::Kind::None}, Case{0.0f, Advance::Kind::None}, Case{0.04f, Advance::Kind::None},
          Case{0.06f, Advance::Kind::UpOne}, Case{0.5f, Advance::Kind::UpOne}}) {
        const Advance a = game::rules::AdvanceAfterQuietLanding(-3.0f - c.below, -3.0f);
        EXPECT_EQ(a.kind, c.kind) << c.below;
        EXPECT_EQ(a.rows, c.kind == Advance::Kind::UpOne ? 1 : 0) << c.below;
    }
    // On a board at rest: a bubble in a new row below the lowest one stands a row under the line.
    Board b = TallBoard();
    EXPECT_EQ(game::rules::AdvanceAfterQuietLanding(b, {19, 3}).kind, Advance::Kind::UpOne);
    EXPECT_EQ(game::rules::AdvanceAfterQuietLanding(b, {18, 3}).kind, Advance::Kind::None);
    Advance up = game::rules::AdvanceAfterQuietLanding(b, {19, 3});
    const float startY = b.BoardWorldY();
    game::rules::ApplyAdvance(b, up);
    EXPECT_NEAR(b.BoardWorldY(), startY + b.yDiff, 1e-5f);
}

}  // namespace

namespace {

TEST(ResolveLandingInPlace, TakesWhatResolveLandingTakesAndLeavesTheBoardAtItsHeight) {
    // Every cell of the lowest rows and one past them, each colour: bursts with falls, quiet
    // landings, a new row under the stack; the board of a real level.
    const Board start = game::rules::Board::FromLayout(game::BubbleLayoutData::GetLayoutData(648));
    game::rules::Scratch scratch;
    int moved = 0;
    for (int row = start.rowCount() - 3; row <= start.rowCount(); ++row) {
        for (int col = 0; col <= game::rules::LastColumn(row); ++col) {
            if (start.Filled(row, col))
                continue;
            for (int colour = 1; colour <= 6; ++colour) {
                Board played = start, kept = start;
                game::rules::ShotResult a, b;
                const auto colours = game::rules::Colours::One(colour);
                game::rules::ResolveLanding(played, {row, col}, colours, game::rules::Special::None, scratch,
                                            a);
                game::rules::ResolveLandingInPlace(kept, {row, col}, colours, game::rules::Special::None,
                                                   scratch, b);
                const std::string where =
                    std::to_string(row) + "," + std::to_string(col) + " colour " + std::to_string(colour);
                EXPECT_EQ(a.burst, b.burst) << where;
                EXPECT_EQ(a.cleared, b.cleared) << where;
                EXPECT_EQ(a.falling, b.falling) << where;
                EXPECT_EQ(a.won, b.won) << where;
                EXPECT_EQ(a.advance.kind, b.advance.kind) << where;
                EXPECT_EQ(a.advance.rows, b.advance.rows) << where;
                EXPECT_EQ(b.advance.frames, 0) << where;
                EXPECT_EQ(kept.BoardWorldY(), start.BoardWorldY()) << where;
                ASSERT_EQ(played.rowCount(), kept.rowCount()) << where;
                for (int r = 0; r < kept.rowCount(); ++r) {
                    for (int c = 0; c <= game::rules::LastColumn(r); ++c)
                        EXPECT_EQ(played.Filled(r, c), kept.Filled(r, c)) << where << " at " << r << "," << c;
                }
                moved += played.BoardWorldY() != start.BoardWorldY() ? 1 : 0;
            }
        }
    }
    // The played landings did move the board, so the height kept is the in-place one's own doing.
    EXPECT_GT(moved, 0);
}

}  // namespace
