// The grid's geometry and bookkeeping: cell centres, the cell rule, trigger boxes, addBubble.
#include "game/board/grid.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_tree.h"
#include "game/board/board_cells.h"
#include "game/board/bubble.h"
#include "tests/support/game_harness.h"

namespace {

using engine::Vec3;
using testsupport::GameHarness;
using testsupport::HarnessOptions;
using testsupport::MakeLayout;

// Two full rows, with 40 as the level reached so that no tutorial opens. The slide is not waited
// for, so the tests work in board coordinates or relative to a cell.
GameHarness ReadyBoard() {
    HarnessOptions o;
    o.layout = MakeLayout({"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 2"}, 20);
    o.ints = {{"LevelIndex", 40}};
    return GameHarness(o);
}

TEST(Grid, CellCentres) {
    GameHarness h = ReadyBoard();
    const game::GameExplorer& g = h.gx();
    const float w = g.grid.board.gridWidth;
    const float gh = g.grid.board.gridHeight;
    struct Case {
        int row, col;
        Vec3 expected;
    };
    // An even row has column 5 at x = 0. An odd row sits half a cell to the right, so its column c
    // is at (c - 4.5) widths: -4.5 for column 0, 4.5 for column 9.
    const Case cases[] = {{0, 0, {-5 * w, 0, 0}},
                          {0, 10, {5 * w, 0, 0}},
                          {1, 0, {-4.5f * w, -gh, 0}},
                          {1, 9, {4.5f * w, -gh, 0}},
                          {4, 5, {0, -4 * gh, 0}}};
    for (const Case& c : cases) {
        const Vec3 p = game::board::CalculateBubblePosition(g.grid, c.row, c.col);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.row << "," << c.col;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.row << "," << c.col;
    }
}

TEST(Grid, CellRuleRoundsHalvesToEvenAndClampsColumns) {
    GameHarness h = ReadyBoard();
    game::GameExplorer& g = h.gx();
    engine::SceneTree& tree = h.tree();
    const float w = g.grid.board.gridWidth;
    const float gh = g.grid.board.gridHeight;
    auto at = [&](float x, float y) {
        return game::board::NearestCell(g.grid, tree.LocalToWorld(g.scene.Checkerboard, Vec3{x, y, 0}));
    };
    struct Case {
        float x, y;
        int row, col;
    };
    // Columns are clamped, but a row above the board is not, so code that indexes with the result
    // has to check the row first. In the last case -0.6 rounds to row -1; x = 0 is then column
    // 4.5, and the half goes to the even 4.
    const Case cases[] = {
        {-5 * w, 0, 0, 0},      // a cell centre
        {-4.5f * w, 0, 0, 0},   // halfway between columns 0 and 1 goes to the even column
        {-3.5f * w, 0, 0, 2},   // halfway between 1 and 2 goes to 2
        {-9 * w, 0, 0, 0},      // left of column 0
        {9 * w, 0, 0, 10},      // right of the last cell of an even row
        {9 * w, -gh, 1, 9},     // ... and of an odd row
        {0, -2.5f * gh, 2, 5},  // halfway between rows 2 and 3 goes to row 2
        {0, 0.6f * gh, -1, 4},  // more than half a row above row 0: a negative (odd) row
    };
    for (const Case& c : cases) {
        const auto [row, col] = at(c.x, c.y);
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(col, c.col) << c.x << "," << c.y;
    }
}

TEST(Grid, OddRowEndCellsGetWidenedTriggerBoxes) {
    GameHarness h = ReadyBoard();
    const game::rules::Board& board = h.gx().grid.board;
    const float s = board.board.Scale().x;
    // A cell's box in board units: its size, and its centre's offset from the cell centre.
    struct Box {
        float width, offsetX, offsetY;
    };
    auto box = [&](int row, int col) {
        const engine::WorldBox w = board.CellBox(row, col);
        const engine::Vec3 centre = board.CellWorld(row, col);
        // World sizes are divided by the board's x scale, for heights too, which holds as long as
        // the board is scaled evenly.
        return Box{2.0f * w.halfSize.x / s, (w.centre.x - centre.x) / s, (w.centre.y - centre.y) / s};
    };
    // The extra width goes outwards. An ordinary box spans -53 to 53 around its cell centre; the
    // one at column 0 spans -26 - 78.5 = -104.5 to 52.5, reaching into the half cell an odd row
    // leaves at the side. Column 9 mirrors it.
    EXPECT_NEAR(box(1, 0).width, 157.0f, 1e-3f);
    EXPECT_NEAR(box(1, 0).offsetX, -26.0f, 1e-3f);
    EXPECT_NEAR(box(1, 9).width, 157.0f, 1e-3f);
    EXPECT_NEAR(box(1, 9).offsetX, 26.0f, 1e-3f);
    for (int col : {0, 5, 10}) {
        EXPECT_NEAR(box(0, col).width, 106.0f, 1e-3f);
        EXPECT_NEAR(box(0, col).offsetX, 0.0f, 1e-3f);
        EXPECT_NEAR(box(0, col).offsetY, 4.0f, 1e-3f);
    }
    EXPECT_NEAR(box(1, 4).width, 106.0f, 1e-3f);
}

TEST(Grid, AddBubbleAppendsOneRowAndNeverOverwritesALiveBubble) {
    GameHarness h = ReadyBoard();
    game::GameExplorer& g = h.gx();
    engine::SceneTree& tree = h.tree();
    ASSERT_EQ(g.grid.BubbleDragonArray.size(), 2u);
    const engine::NodeRef a = tree.Instantiate(g.scene.BubblePrefab[2], g.scene.Checkerboard);
    // Row 2 is one past the last row, so the call has to append a row, with its other ten cells
    // null.
    game::board::addBubble(g.grid, g.services, 2, 3, a);
    ASSERT_EQ(g.grid.BubbleDragonArray.size(), 3u);
    EXPECT_EQ(g.grid.BubbleDragonArray[2][3], a);
    for (int c = 0; c < 11; ++c) {
        if (c != 3) {
            EXPECT_TRUE(g.grid.BubbleDragonArray[2][c].IsNull());
        }
    }

    const engine::NodeRef b = tree.Instantiate(g.scene.BubblePrefab[2], g.scene.Checkerboard);
    game::board::addBubble(g.grid, g.services, 2, 3, b);  // occupied: unchanged
    EXPECT_EQ(g.grid.BubbleDragonArray[2][3], a);
    EXPECT_EQ(g.grid.BubbleDragonArray.size(), 3u);

    game::board::ClearGridCell(g.grid, 2, 3);  // a bubble taken out of the grid frees its cell
    tree.Destroy(a);
    // The bubble refused above is now taken, so it was the occupied cell that kept it out.
    game::board::addBubble(g.grid, g.services, 2, 3, b);
    EXPECT_EQ(g.grid.BubbleDragonArray[2][3], b);
}

TEST(Grid, ColourSetsOfCellCodes) {
    struct Case {
        int code;
        std::vector<int> colours;
    };
    // Codes 7 to 21 are the pairs of colours 1 to 6 in order: 7 to 11 pair 1 with 2 to 6, 12
    // starts at {2, 3}, and 21 is {5, 6}. 5 and 36 lie outside that range and stand for
    // themselves.
    const Case cases[] = {{5, {5}},     {7, {1, 2}},  {11, {1, 6}}, {12, {2, 3}}, {13, {2, 4}},
                          {17, {3, 5}}, {20, {4, 6}}, {21, {5, 6}}, {36, {36}}};
    for (const Case& c : cases) EXPECT_EQ(game::Bubble::ColourSetOfCode(c.code), c.colours) << c.code;
}

TEST(Grid, PositionDiffYIsTheRowDistanceWhateverColumnsRowsStartAt) {
    HarnessOptions o;
    // The first bubbles are in column 7 above and column 2 below, so a distance measured at column
    // 0 would meet empty cells.
    o.layout = MakeLayout({"0 0 0 0 0 0 0 3 3 3 3", "0 0 3 3 3 3 3 3 3 3"}, 20);
    GameHarness h(o);
    EXPECT_FLOAT_EQ(game::board::GetPositionDiffY(h.gx().grid, true), h.gx().grid.board.gridHeight);
}

}  // namespace
