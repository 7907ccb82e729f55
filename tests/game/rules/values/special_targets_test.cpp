// What the special bubbles take, on small text boards: the bomb's reach, the lightning's rows, the
// universal bubble's colours, and the fire bubble's run up the board to where it goes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/rules/rules.h"
#include "tests/support/rules_grid_text.h"

namespace {

using game::rules::Board;
using game::rules::CellPos;
using game::rules::Colours;
using testsupport::BoardOfText;
using testsupport::MarkPicture;

struct TargetCase {
    const char* what;
    std::vector<std::string> board;
    CellPos landed;  ///< an empty cell of the board, or one row past it
    std::vector<std::string> taken;
};

TEST(Bomb, TakesEveryBubbleItsReachTouchesItselfIncludedWhateverTheColours) {
    const TargetCase cases[] = {
        // The bomb's 0.7 reaches the row two down, but not two cells along its own row.
        {"near the ceiling",
         {"1 . 3 . . . . 5 5 5 5", " 1 . . . . . . 5 5 5", "1 . . . . . . 5 5 5 5", " 1 . . . . . . 5 5 5",
          "1 . . . . . . 5 5 5 5"},
         {0, 1},
         {"x x x . . . . . . . .", " x . . . . . . . . .", "x . . . . . . . . . .", " . . . . . . . . . .",
          ". . . . . . . . . . ."}},
        // Two rows up and down it takes three cells, one row off four; (2,3) and (2,7) are left
        // empty, as they stand right at the reach's edge.
        {"in the middle of the board",
         {"1 2 3 4 5 6 1 2 3 4 5", " 6 5 4 3 2 1 6 5 4 3", "1 2 3 . 5 . 1 . 3 4 5", " 6 5 4 3 2 1 6 5 4 3",
          "1 2 3 4 5 6 1 2 3 4 5"},
         {2, 5},
         {". . . . x x x . . . .", " . . . x x x x . . .", ". . . . x x x . . . .", " . . . x x x x . . .",
          ". . . . x x x . . . ."}},
    };
    std::vector<CellPos> taken;
    for (const TargetCase& c : cases) {
        Board b = BoardOfText(c.board);
        b.Place(c.landed, {});
        game::rules::BombTargets(b, c.landed, taken);
        EXPECT_EQ(MarkPicture(b.rowCount(), taken), MarkPicture(c.taken)) << c.what;
    }
}

TEST(Lightning, TakesTheRowAboveThenItsOwnRowWhateverTheColours) {
    const std::vector<std::string> board = {"1 2 3 4 5 6 1 2 3 4 5", " 6 5 . 3 2 1 6 5 4 3",
                                            "1 . 3 4 5 6 1 2 3 . 5"};
    const TargetCase cases[] = {
        {"in row 0 only its own row",
         board,
         {0, 0},
         {"x x x x x x x x x x x", " . . . . . . . . . .", ". . . . . . . . . . ."}},
        {"lower down the row above too, its gaps left",
         board,
         {2, 1},
         {". . . . . . . . . . .", " x x . x x x x x x x", "x x x x x x x x x . x"}},
        {"one row past the grid (a preview): the row above alone",
         board,
         {3, 4},
         {". . . . . . . . . . .", " . . . . . . . . . .", "x . x x x x x x x . x"}},
    };
    std::vector<CellPos> taken;
    for (const TargetCase& c : cases) {
        Board b = BoardOfText(c.board);
        if (c.landed.row < b.rowCount())
            b.Place(c.landed, {});
        game::rules::LightningTargets(b, c.landed, taken);
        EXPECT_EQ(MarkPicture(b.rowCount(), taken), MarkPicture(c.taken)) << c.what;
        // Listed row by row, column by column.
        for (size_t i = 1; i < taken.size(); ++i)
            EXPECT_TRUE(taken[i - 1].row < taken[i].row || taken[i - 1].col < taken[i].col) << c.what;
    }
}

TEST(Universal, TakesItsNeighboursColoursInTheOrderMetOrEveryColourAlone) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        CellPos landed;
        std::vector<int> colours;
        bool bursts;  ///< landed as a shot, its group bursts
    };
    const Case cases[] = {
        {"red, the yellow-cyan pair and blue around it",
         {"4 4 1 f 4 4 4 4 4 4 4", " 4 . . 4 4 4 4 4 4 4"},
         {1, 2},
         {1, 2, 3, 4},
         true},
        {"one lone red neighbour: red, and no group",
         {"4 4 1 . . . . . 4 4 4", " 4 4 . . . . . . 4 4"},
         {0, 3},
         {1},
         false},
        {"alone under the ceiling: every colour, and no group",
         {"4 . . . . . . . . . 4", " 4 . . . . . . . . 4"},
         {0, 5},
         {1, 2, 3, 4, 5, 6},
         false},
    };
    game::rules::Scratch s;
    for (const Case& c : cases) {
        Board b = BoardOfText(c.board);
        b.Place(c.landed, {});
        Colours expected;
        for (const int colour : c.colours) expected.Add(colour);
        const Colours taken = game::rules::UniversalColours(b, c.landed, s.cells);
        EXPECT_EQ(taken, expected) << c.what;

        b.at(c.landed).colours = taken;
        game::rules::FindGroup(b, c.landed, taken, s.cells, s.marks);
        EXPECT_EQ(game::rules::IsBurstingGroup(s.cells.size()), c.bursts) << c.what;
    }
}

/// The path of a shot aimed `degrees` from straight up.
game::rules::AimPath PathAt(const Board& b, float degrees) {
    game::rules::AimPath path;
    game::rules::TraceAim(b, game::rules::AimDirectionAtAngle(b, degrees), path);
    return path;
}

TEST(Fire, BurnsTheColumnItRunsUpInTheOrderTouchedAndGoesOutAtTheCeiling) {
    // Straight up from the launcher (x 0) it touches column 5 and both its neighbours in even rows,
    // columns 4 and 5 in odd rows: the green column, and nothing of the clusters beside it.
    const Board b = BoardOfText({"1 1 1 . 2 2 2 . 3 3 3", " 1 1 . . 2 2 . . 3 3", ". . . . 2 2 2 . . . ."});
    game::rules::Scratch s;
    std::vector<CellPos> burned;
    const game::rules::AimPath path = PathAt(b, 0.0f);
    ASSERT_TRUE(game::rules::FireRunsAtOnce({path.points.data(), static_cast<size_t>(path.count)}));
    const game::rules::FireRun run = game::rules::RunFire(b, path, burned, s.frames, s.marks, s.cells);
    EXPECT_EQ(MarkPicture(b.rowCount(), burned),
              MarkPicture({". . . . x x x . . . .", " . . . . x x . . . .", ". . . . x x x . . . ."}));
    // The lowest row first: each bubble burns no earlier than the one listed before it.
    ASSERT_EQ(s.frames.size(), burned.size());
    EXPECT_EQ(burned.front().row, 2);
    EXPECT_EQ(burned.back().row, 0);
    for (size_t i = 1; i < s.frames.size(); ++i) EXPECT_LE(s.frames[i - 1], s.frames[i]);
    // It went out as it touched the ceiling; the board is not changed.
    const engine::WorldBox ceiling = b.CeilingBox();
    const float ceilingBottom = ceiling.centre.y - ceiling.halfSize.y;
    EXPECT_GE(run.stop.y + b.bubbleRadius, ceilingBottom);
    EXPECT_LT(run.stop.y + b.bubbleRadius, ceilingBottom + 8.0f / 120.0f);
    EXPECT_EQ(b.BubblesInGrid(), 18);
}

TEST(Fire, OnATallBoardItGoesOutAtTheStopLineAndBurnsNothingAboveIt) {
    // Forty rows reach far above the stop line: the run burns the column up to it and no further.
    std::vector<std::string> rows;
    for (int r = 0; r < 40; ++r) rows.push_back(r % 2 ? " 3 3 3 3 3 3 3 3 3 3" : "3 3 3 3 3 3 3 3 3 3 3");
    const Board b = BoardOfText(rows);
    game::rules::Scratch s;
    std::vector<CellPos> burned;
    const game::rules::FireRun run =
        game::rules::RunFire(b, PathAt(b, 0.0f), burned, s.frames, s.marks, s.cells);
    const float stopLine = b.fireStop.centre.y - b.fireStop.halfSize.y;
    EXPECT_GT(run.stop.y + b.bubbleRadius, stopLine);
    ASSERT_FALSE(burned.empty());
    // One step of the run is 8/120 world units: leave that much either side of the line.
    const float step = 8.0f / 120.0f;
    int aboveTheLine = 0;
    for (int row = 0; row < b.rowCount(); ++row) {
        for (const int col : (row & 1) ? std::vector<int>{4, 5} : std::vector<int>{4, 5, 6}) {
            const engine::WorldBox box = b.CellBox(row, col);
            const float bottom = box.centre.y - box.halfSize.y;
            const bool wasBurned = std::find(burned.begin(), burned.end(), CellPos{row, col}) != burned.end();
            if (bottom < stopLine - step) {
                EXPECT_TRUE(wasBurned) << row << "," << col;
            }
            if (bottom > stopLine + step) {
                EXPECT_FALSE(wasBurned) << row << "," << col;
                ++aboveTheLine;
            }
        }
    }
    EXPECT_GT(aboveTheLine, 10);
    for (const CellPos c : burned) EXPECT_TRUE(c.col >= 4 && c.col <= 6) << c.row << "," << c.col;
}

}  // namespace
