// The snap of a stopped shot into the grid: the cell rule's halves and clamps, the new row, the
// rows pulled back into the grid, a taken cell, and the landing effect.
#include <gtest/gtest.h>

#include "game/board/grid.h"
#include "tests/game/resolve/shot_board.h"

namespace {

using shottest::NodeRef;
using shottest::ShotBoard;

struct Case {
    float x, y;  ///< where the shot stopped, in cells: x in units of GridWidth, y in rows (down)
    int row, col;
    const char* what;
};

void ExpectLandings(const std::vector<std::string>& rows, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        ShotBoard b(rows);
        const float w = b.gx().grid.board.gridWidth;
        const float gh = b.gx().grid.board.gridHeight;
        const size_t rowsBefore = b.gx().grid.BubbleDragonArray.size();
        const NodeRef shot = b.LandAt(6, b.BoardLocalToWorld(c.x * w, -c.y * gh));
        EXPECT_EQ(b.at(c.row, c.col), shot) << c.what;
        EXPECT_EQ(b.tree().Get(shot)->localPosition,
                  game::board::CalculateBubblePosition(b.gx().grid, c.row, c.col))
            << c.what;
        EXPECT_LE(b.gx().grid.BubbleDragonArray.size(), rowsBefore + 1) << c.what;
        EXPECT_EQ(b.Faults(), "") << c.what;
    }
}

TEST(Snap, NearestCellWithHalvesToEvenColumnClampsAndANewRow) {
    ExpectLandings(
        {"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 2", "3 0 0 0 0 0 0 0 0 0 3", "4 0 0 0 0 0 0 0 0 0"},
        {
            {-0.5f, 2.5f, 2, 4, "halfway between rows 2 and 3 and between columns 4 and 5"},
            {-1.0f, 3.0f, 3, 4, "halfway between columns 3 and 4 of an odd row"},
            {0.3f, 3.2f, 3, 5, "off a cell centre"},
            {9.0f, 3.0f, 3, 9, "right of an odd row's last cell"},
            {-9.0f, 4.0f, 4, 0, "left of column 0, below the lowest row: a new row"},
            {9.0f, 4.0f, 4, 10, "right of an even row's last cell in the new row"},
        });
}

TEST(Snap, RowsOutsideTheGridArePulledIntoIt) {
    ExpectLandings({"1 0 0 0 0 0 0 0 0 0 0", "2 0 0 0 0 0 0 0 0 0"},
                   {
                       // The cell rule gives row -1, an odd row, column 4; in row 0 the nearest column is 5.
                       {0.0f, -0.7f, 0, 5, "above row 0"},
                       {0.0f, 6.0f, 2, 5, "four rows past the grid's end"},
                   });
}

TEST(Snap, TakenCellSendsTheShotToItsNearestFreeNeighbour) {
    const std::vector<std::string> twoFullRows{"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 2"};
    // Cell (1, 5) is centred at x 0.5; its free neighbours are (2, 5) at 0 and (2, 6) at 1.
    ExpectLandings(twoFullRows,
                   {{0.4f, 1.1f, 2, 5, "taken, leaning left"}, {0.6f, 1.1f, 2, 6, "taken, leaning right"}});
    // Every neighbour of (1, 5) taken: the nearest free cell anywhere.
    ExpectLandings({"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 2", "3 3 3 3 3 3 3 3 3 3 3"},
                   {{0.5f, 1.0f, 3, 5, "taken, and all its neighbours"}});
}

TEST(Snap, LandingEffectPlaysOnceOnTheLandedBubble) {
    ShotBoard b({"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 2"});
    const NodeRef shot = b.LandAt(6, b.CellWorld(2, 3));
    ASSERT_EQ(b.tree().ChildCount(shot), 1u);
    const NodeRef effect = b.tree().ChildAt(shot, 0);
    const float length = b.tree().Get(effect)->effect->CurrentLength();
    ASSERT_GT(length, 0.0f);
    b.h.Seconds(length - 0.05);
    EXPECT_TRUE(b.tree().IsAlive(effect));
    b.h.Seconds(0.1);
    EXPECT_FALSE(b.tree().IsAlive(effect));
    EXPECT_TRUE(b.tree().IsAlive(shot));
}

}  // namespace

// A shot moved from the launcher onto the board keeps its size: its picture and its trigger box
// match the board's own bubbles, so neighbour searches see the same distances for it.
TEST(Snap, LandedShotKeepsTheSizeOfTheBoardsBubbles) {
    shottest::ShotBoard b({"1 2 1 2 1 2 1 2 1 2 1", "2 1 2 1 2 1 2 1 2 1"});
    const NodeRef shot = b.LandAt(3, b.CellWorld(2, 4));
    ASSERT_TRUE(b.Landed(shot));
    const NodeRef board = b.at(1, 4);
    EXPECT_NEAR(b.tree().WorldScale(shot).x, b.tree().WorldScale(board).x, 1e-6);
    const engine::WorldBox a = engine::ColliderWorldBox(b.tree(), shot);
    const engine::WorldBox c = engine::ColliderWorldBox(b.tree(), board);
    EXPECT_NEAR(a.halfSize.x, c.halfSize.x, 1e-5);
    EXPECT_NEAR(a.halfSize.y, c.halfSize.y, 1e-5);
}
