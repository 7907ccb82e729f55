// The end of a shot: board moves by whole rows with their durations and the stop at the lower
// limit, the more-shots offer, the defeat panel's real-time second, and the win.
#include <gtest/gtest.h>

#include "game/board/board_cells.h"
#include "game/resolve/elimination.h"
#include "tests/game/resolve/shot_board.h"

namespace {

using shottest::NodeRef;
using shottest::ShotBoard;

/// A 19-row board: it rests with room for about four and three quarter rows above its lower limit.
std::vector<std::string> TallBoard() {
    std::vector<std::string> rows;
    for (int r = 0; r < 19; ++r) rows.push_back(r % 2 ? "2 3 2 3 2 3 2 3 2 3" : "3 2 3 2 3 2 3 2 3 2 3");
    return rows;
}

/// Removes the bubbles of the lowest `k` rows as a burst would, and ends the shot.
void ClearLowestRowsAndEndTheShot(ShotBoard& b, int k) {
    game::GameExplorer& g = b.gx();
    g.SetHandling(false);
    for (int i = 0; i < k; ++i) {
        const size_t row = g.grid.BubbleDragonArray.size() - 1 - static_cast<size_t>(i);
        for (size_t col = 0; col < game::rules::kColumns; ++col) {
            b.tree().Destroy(g.grid.BubbleDragonArray[row][col]);
            game::board::ClearGridCell(g.grid, row, col);
        }
    }
    game::resolve::AdjustCheckerboardStatus(g.grid, g.resolve, g.progress, g.pendingWin, g.tally, g.launcher,
                                            g.services);
}

int FramesUntilHandling(ShotBoard& b) {
    int frames = 0;
    while (!b.gx().enabled && frames < 400) {
        b.h.Frames(1);
        ++frames;
    }
    return frames;
}

TEST(ShotEnd, BoardComesDownOneRowPerClearedRowInHalfASecondOrASecondFromThree) {
    struct Case {
        int rows;
        int frames;
    };
    for (const Case c : {Case{0, 60}, Case{1, 60}, Case{2, 60}, Case{3, 120}}) {
        ShotBoard b(TallBoard());
        const float startY = b.tree().WorldPosition(b.gx().scene.Checkerboard).y;
        ASSERT_GT(startY - 3 * b.gx().grid.board.yDiff, b.gx().grid.board.minY);
        ClearLowestRowsAndEndTheShot(b, c.rows);
        EXPECT_EQ(b.gx().grid.BubbleDragonArray.size(), 19u - static_cast<size_t>(c.rows));
        const int frames = FramesUntilHandling(b);
        EXPECT_GE(frames, c.frames) << c.rows;
        EXPECT_LE(frames, c.frames + 1) << c.rows;
        EXPECT_NEAR(b.tree().WorldPosition(b.gx().scene.Checkerboard).y,
                    startY - c.rows * b.gx().grid.board.yDiff, 1e-5)
            << c.rows;
        EXPECT_FLOAT_EQ(b.tree().WorldPosition(b.gx().scene.Checkerboard).x, 0.0f);
        EXPECT_NEAR(b.tree().WorldPosition(b.gx().grid.BubbleDragonArray.back()[0]).y,
                    b.gx().grid.board.yLowest, 1e-4)
            << c.rows;
        EXPECT_EQ(b.Faults(), "") << c.rows;
    }
}

TEST(ShotEnd, BoardStopsExactlyAtItsLowerLimitAndMovesNoMoreFromThere) {
    ShotBoard b(TallBoard());
    ClearLowestRowsAndEndTheShot(b, 6);
    FramesUntilHandling(b);
    EXPECT_FLOAT_EQ(b.tree().WorldPosition(b.gx().scene.Checkerboard).y, b.gx().grid.board.minY);

    ClearLowestRowsAndEndTheShot(b, 2);
    EXPECT_TRUE(b.gx().enabled);  // no move: the next aim at once
    EXPECT_FLOAT_EQ(b.tree().WorldPosition(b.gx().scene.Checkerboard).y, b.gx().grid.board.minY);
}

TEST(ShotEnd, MoreShotsAreOfferedOnceAtExactlyTenLeft) {
    ShotBoard b({"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 0 0 2 2 2 2"}, 11);
    b.gx().launcher.BubbleCount = 10;  // one shot spent
    b.LandAt(3, b.CellWorld(1, 4));
    EXPECT_TRUE(b.PanelShown(6));
    EXPECT_TRUE(b.gx().resolve.isEjected);
    EXPECT_FALSE(b.gx().enabled);

    // Ten more granted, the panel closed; the shot that again leaves ten offers nothing.
    b.tree().SetActive(b.gx().scene.CanvasUI[game::kMoreShotsPanel], false);
    b.gx().SetHandling(true);
    b.gx().launcher.BubbleCount = 10;
    b.LandAt(3, b.CellWorld(1, 5));
    EXPECT_FALSE(b.PanelShown(6));
    EXPECT_TRUE(b.gx().enabled);
}

TEST(ShotEnd, DefeatPanelComesOneRealSecondAfterAQuietLandingOrRightAfterABoardMove) {
    struct Case {
        bool newRow;
        int frames;
    };
    for (const Case c : {Case{false, 120}, Case{true, 60}}) {
        ShotBoard b({"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 0 2 2 2 2 2"}, 1);
        b.gx().launcher.BubbleCount = 0;
        b.LandAt(3, c.newRow ? b.CellWorld(2, 4) : b.CellWorld(1, 4));
        // Half-speed game time: the second before the panel is real time, the board move is not.
        if (!c.newRow)
            b.h.loop().context().time.timeScale = 0.5f;
        b.h.Frames(c.frames - 2);
        EXPECT_FALSE(b.PanelShown(0)) << c.newRow;
        b.h.Frames(3);
        EXPECT_TRUE(b.PanelShown(0)) << c.newRow;
        EXPECT_EQ(b.SoundPlays(game::kOutOfShotsSound), 1) << c.newRow;
        EXPECT_FALSE(b.gx().enabled) << c.newRow;
    }
}

TEST(ShotEnd, ClearingTheBoardWinsWithTheThirdStarOnlyFromSixteenShotsLeft) {
    struct Case {
        int shotsLeft;
        bool thirdStar;
    };
    for (const Case c : {Case{16, true}, Case{15, false}, Case{0, false}}) {
        ShotBoard b({"1 1 0 0 0 0 0 0 0 0 0", "1 0 0 0 0 0 0 0 0 0"}, 30);
        b.gx().launcher.BubbleCount = c.shotsLeft;
        b.gx().services.SetText(game::kShotsText, std::to_string(c.shotsLeft));
        b.LandAt(1, b.CellWorld(0, 2));
        EXPECT_TRUE(b.gx().grid.BubbleDragonArray.empty()) << c.shotsLeft;
        EXPECT_EQ(b.SoundPlays(game::kClearedSound), 1) << c.shotsLeft;

        b.h.Seconds(0.55);
        EXPECT_EQ(b.Label(1), "0") << c.shotsLeft;
        EXPECT_EQ(b.gx().launcher.BubbleCount, c.shotsLeft) << c.shotsLeft;
        b.h.Seconds(0.8);  // the closing fill's second and the star's flight
        EXPECT_FLOAT_EQ(b.Fill(), c.thirdStar ? 1.0f : 0.0f) << c.shotsLeft;
        const bool lit = b.tree().Get(b.gx().scene.stars[2])->image->sprite ==
                         b.gx().scene.GetSprite[game::kStarLitSprite];
        EXPECT_EQ(lit, c.thirdStar) << c.shotsLeft;
        EXPECT_FALSE(b.PanelShown(0)) << c.shotsLeft;
        EXPECT_FALSE(b.gx().enabled) << c.shotsLeft;
    }
}

}  // namespace
