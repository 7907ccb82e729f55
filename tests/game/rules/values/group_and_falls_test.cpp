// The same-colour group and what falls, on small text boards: who joins through which neighbour,
// the two-colour rule, the order the group is listed in, and the bubbles no longer held by row 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/bubble_layout_data.h"
#include "game/rules/rules.h"
#include "tests/support/rules_grid_text.h"

namespace {

using game::rules::Board;
using game::rules::CellPos;
using game::rules::Colours;
using testsupport::BoardOfText;
using testsupport::MarkPicture;

// One search on a text board: the group is found from `start` and compared, as a picture, with
// `group`. That picture has the shape of `board`, with an x on each expected member, and `what` is
// printed when the two differ.
struct GroupCase {
    const char* what;
    std::vector<std::string> board;
    CellPos start;
    // A case that starts on an empty cell has to name its colours, since there is no bubble there
    // to take them from.
    std::vector<int> colours;  ///< the colours searched for; empty: the start bubble's own
    std::vector<std::string> group;
};

TEST(Group, JoinsTouchingBubblesThatShareAColourAndNoOthers) {
    // Neighbours depend on the row's parity. The odd cell (1,0) touches (0,0), (0,1), (2,0) and
    // (2,1), while (1,1) touches (0,1) and (0,2), so it does not join a group at (0,0). In the
    // pair cases, `a` matches a search for 1, and `f` matches a search for 2 or for 3.
    const GroupCase cases[] = {
        {"three in a row",
         {"1 1 1 4 4 4 4 4 4 4 4", " 4 4 4 4 4 4 4 4 4 4"},
         {0, 0},
         {},
         {"x x x . . . . . . . .", " . . . . . . . . . ."}},
        {"two are not a burst, but are the group",
         {"1 1 4 4 4 4 4 4 4 4 4", " 4 4 4 4 4 4 4 4 4 4"},
         {0, 0},
         {},
         {"x x . . . . . . . . .", " . . . . . . . . . ."}},
        {"an odd row cell touches the two cells above it and the two below",
         {"1 . . . . . . . . . .", " 1 . . . . . . . . .", "1 1 . . . . . . . . .", " . 1 . . . . . . . ."},
         {0, 0},
         {},
         {"x . . . . . . . . . .", " x . . . . . . . . .", "x x . . . . . . . . .", " . x . . . . . . . ."}},
        {"a cell and half a cell across is no neighbour",
         {"1 . . . . . . . . . .", " . 1 . . . . . . . ."},
         {0, 0},
         {},
         {"x . . . . . . . . . .", " . . . . . . . . . ."}},
        {"a pair joins a red group, but its yellow is not followed",
         {"1 a 2 2 4 4 4 4 4 4 4"},
         {0, 0},
         {1},
         {"x x . . . . . . . . ."}},
        {"the yellow-cyan pair counts in a yellow group",
         {"2 2 f 3 3 4 4 4 4 4 4"},
         {0, 0},
         {2},
         {"x x x . . . . . . . ."}},
        {"and in a cyan group", {"2 2 f 3 3 4 4 4 4 4 4"}, {0, 4}, {3}, {". . x x x . . . . . ."}},
        {"no colour in common: nothing, not even the start",
         {"1 4 4 4 4 4 4 4 4 4 4"},
         {0, 0},
         {5},
         {". . . . . . . . . . ."}},
        {"an empty start cell finds nothing",
         {". 1 1 1 . . . . . . ."},
         {0, 0},
         {1},
         {". . . . . . . . . . ."}},
        {"a colour outside 1..6 matches only itself",
         {"1 1 . . . . . . . . ."},
         {0, 0},
         {36},
         {". . . . . . . . . . ."}},
    };
    // Shared by all the cases, so cells or marks left from one search would show up in the next.
    // The cases that expect nothing come after cases that filled the list.
    game::rules::Scratch s;
    for (const GroupCase& c : cases) {
        const Board b = BoardOfText(c.board);
        Colours colours;
        for (const int colour : c.colours) colours.Add(colour);
        if (c.colours.empty())
            colours = b.at(c.start).colours;
        game::rules::FindGroup(b, c.start, colours, s.cells, s.marks);
        // A picture shows which cells were found but not their order, which the next test checks.
        EXPECT_EQ(MarkPicture(b.rowCount(), s.cells), MarkPicture(c.group)) << c.what;
        // Three is the smallest group that bursts: the two-bubble case must give false here and
        // the three in a row true.
        EXPECT_EQ(game::rules::IsBurstingGroup(s.cells.size()), s.cells.size() >= 3) << c.what;
    }
}

TEST(Group, IsListedDepthFirstInTheOrderTheBubblesWereRegistered) {
    // (1,0) touches (0,0) and (0,1). Depth first from (0,0) reaches (0,2) through (0,1) before it
    // comes back to (1,0); a breadth-first search would list (1,0) third.
    const Board b = BoardOfText({"1 1 1 4 4 4 4 4 4 4 4", " 1 4 4 4 4 4 4 4 4 4"});
    game::rules::Scratch s;
    game::rules::FindGroup(b, {0, 0}, Colours::One(1), s.cells, s.marks);
    EXPECT_EQ(s.cells, (std::vector<CellPos>{{0, 0}, {0, 1}, {0, 2}, {1, 0}}));

    // The pair's group from the cyan side meets the pair before the start bubble.
    const Board pair = BoardOfText({"2 2 f 3 3 4 4 4 4 4 4"});
    // The start has no fixed place in the list. The search from (0,4) lists (0,3) first, goes on
    // from there to (0,2), and lists (0,4) last.
    game::rules::FindGroup(pair, {0, 4}, Colours::One(3), s.cells, s.marks);
    EXPECT_EQ(s.cells, (std::vector<CellPos>{{0, 3}, {0, 2}, {0, 4}}));

    // A landed shot is registered last wherever it stands: met from (0,1) with the row below, it
    // comes after them although it reads first.
    Board landed = BoardOfText({". 1 4 4 4 4 4 4 4 4 4", " 1 1 4 4 4 4 4 4 4 4"});
    // Placed after the board is built, so that it is registered behind the bubbles of row 1.
    // Written into the text instead, it would be registered ahead of them and the order below
    // would not hold.
    landed.Place({0, 0}, Colours::One(1));
    game::rules::FindGroup(landed, {0, 1}, Colours::One(1), s.cells, s.marks);
    EXPECT_EQ(s.cells, (std::vector<CellPos>{{0, 1}, {1, 0}, {1, 1}, {0, 0}}));

    // A bubble that would stand in an empty cell (the universal preview) joins the group there.
    const Board gap = BoardOfText({"4 1 . 1 4 4 4 4 4 4 4"});
    // Unlike FindGroup, which finds nothing from an empty start, this searches as if a bubble
    // stood at (0,2). The cell itself is not listed, only (0,1) and (0,3).
    game::rules::FindGroupAt(gap, {0, 2}, Colours::One(1), s.cells, s.marks);
    EXPECT_EQ(MarkPicture(gap.rowCount(), s.cells), MarkPicture({". x . x . . . . . . ."}));
}

TEST(Falls, WhatRowZeroNoLongerHoldsFallsInGridOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        std::vector<std::string> falling;
        bool rowZeroBurst = false;  ///< row 0 is emptied once the board is built
    };
    // In the zigzag case the chain to row 0 runs from (3,8) through (2,9) and (1,9) to (0,10), so
    // a walk that mixed up the neighbours of odd and even rows would drop part of it.
    const Case cases[] = {
        {"a cluster whose only link has burst",
         {"4 4 4 4 . . . . . . .", " 4 4 4 . . 3 . . . .", ". . . . . 3 3 . . . ."},
         {". . . . . . . . . . .", " . . . . . x . . . .", ". . . . . x x . . . ."}},
        {"everything held: nothing falls",
         {"4 4 4 4 1 1 . . . . .", " 4 4 4 . . 3 . . . .", ". . . . . 3 3 . . . ."},
         {". . . . . . . . . . .", " . . . . . . . . . .", ". . . . . . . . . . ."}},
        {"held by a zigzag through odd rows",
         {". . . . . . . . . . 2", " . . . . . . . . . 2", ". . . . . . . . . 2 .", " . . . . . . . . 2 ."},
         {". . . . . . . . . . .", " . . . . . . . . . .", ". . . . . . . . . . .", " . . . . . . . . . ."}},
        {"row 0 burst: everything falls",
         {"1 1 1 1 1 1 1 1 1 1 1", " 2 2 . . . . . . . .", "3 . . . . . . . . . 3"},
         {". . . . . . . . . . .", " x x . . . . . . . .", "x . . . . . . . . . x"},
         true},
        {"two loose pieces, one held piece",
         {"1 . . . . . . . . . .", " 1 . . . 5 . . . . .", ". . . . . 5 . . . 6 6", " . . . . . . . . 6 ."},
         {". . . . . . . . . . .", " . . . . x . . . . .", ". . . . . x . . . x x", " . . . . . . . . x ."}},
    };
    game::rules::Scratch s;
    for (const Case& c : cases) {
        Board b = BoardOfText(c.board);
        // The flag is part of the loop's condition, so a case without it clears nothing.
        for (int col = 0; c.rowZeroBurst && col <= game::rules::LastColumn(0); ++col) b.Clear({0, col});
        game::rules::FindFalling(b, s.cells, s.marks, s.stack);
        EXPECT_EQ(MarkPicture(b.rowCount(), s.cells), MarkPicture(c.falling)) << c.what;
        // The pictures cannot show order, so each cell is compared with the one before it. The
        // comparison is strict, which also rules out a cell listed twice; lists of none or one
        // pass.
        for (size_t i = 1; i < s.cells.size(); ++i) {
            const CellPos a = s.cells[i - 1], z = s.cells[i];
            EXPECT_TRUE(a.row < z.row || (a.row == z.row && a.col < z.col)) << c.what;
        }
    }
}

}  // namespace

namespace {

// FindFalling looks at the board as a whole, while FindFallingAfter is also told which cells were
// taken and where the shot landed. Both must give the same cells in the same order.
TEST(Falls, FoundFromWhatWasTakenTheyAreWhatTheWholeWalkFinds) {
    // Every group a shot of each colour could burst in the lowest rows of real boards (falls of
    // every size, none at all), and a taken band across a board (a big fall).
    for (const int level : {37, 648, 909, 2000}) {
        const Board start = Board::FromLayout(game::BubbleLayoutData::GetLayoutData(level));
        game::rules::Scratch scratch;
        std::vector<CellPos> whole, after;
        int withFalls = 0;
        // `board` is taken by value, so clearing the taken cells leaves the caller's board as it
        // was.
        auto check = [&](Board board, const std::vector<CellPos>& taken, CellPos landed,
                         const std::string& what) {
            // Both searches need the board with the taken cells already empty.
            for (const CellPos c : taken) board.Clear(c);
            game::rules::FindFalling(board, whole, scratch.marks, scratch.stack);
            game::rules::FindFallingAfter(board, taken, landed, after, scratch.marks, scratch.stack);
            EXPECT_EQ(after, whole) << "level " << level << " " << what;
            // Counts the checks in which something fell, so that a level where both lists are
            // always empty cannot pass unnoticed.
            withFalls += whole.empty() ? 0 : 1;
        };
        // The upper bound is included: row `rowCount()` is the new row under the grid, where a
        // shot can also land. With 10 rows this covers rows 6 to 10; the max keeps a board of
        // fewer than four rows from starting below 0.
        for (int row = std::max(0, start.rowCount() - 4); row <= start.rowCount(); ++row) {
            for (int col = 0; col <= game::rules::LastColumn(row); ++col) {
                if (start.Filled(row, col))
                    continue;
                for (int colour = 1; colour <= 6; ++colour) {
                    // A fresh copy for each colour, because Place changes the board.
                    Board board = start;
                    board.Place({row, col}, Colours::One(colour));
                    std::vector<CellPos> group;
                    game::rules::FindGroup(board, {row, col}, Colours::One(colour), group, scratch.marks);
                    // A smaller group does not burst, so nothing would be taken and there is
                    // nothing to compare.
                    if (group.size() >= 3)
                        check(board, group, {row, col},
                              "group at " + std::to_string(row) + "," + std::to_string(col));
                }
            }
        }
        std::vector<CellPos> band;
        // With 19 rows this is row 9, so the rows beneath lose their links through it.
        const int middle = start.rowCount() / 2;
        for (int col = 0; col <= game::rules::LastColumn(middle); ++col) {
            if (start.Filled(middle, col))
                band.push_back({middle, col});
        }
        // No shot landed here, so the band's first cell stands in as the landing. An empty band
        // has no front to read and passes a default cell instead.
        check(start, band, band.empty() ? CellPos{} : band.front(), "band of row " + std::to_string(middle));
        EXPECT_GT(withFalls, 0) << "level " << level;
    }
}

}  // namespace
