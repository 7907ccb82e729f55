// Anchoring: what hangs only from a burst group falls in the same step with its throw, is deleted
// after two seconds and is scored with the group; the progress bar's target and its cap.
#include <gtest/gtest.h>

#include <cmath>

#include "game/resolve/elimination.h"
#include "tests/game/resolve/shot_board.h"

namespace {

using shottest::NodeRef;
using shottest::ShotBoard;

TEST(Anchoring, ClusterFallsWhenItsOnlyLinkBurstsAndIsScoredWithTheGroup) {
    // Blue (4) holds on by row 0; the cyan cluster (3) hangs only from the red pair at (0, 4), (0, 5).
    ShotBoard b({"4 4 4 4 1 1 0 0 0 0 0", "4 4 4 0 0 3 0 0 0 0", "0 0 0 0 0 3 3 0 0 0 0"});
    const std::vector<NodeRef> cluster{b.at(1, 5), b.at(2, 5), b.at(2, 6)};
    b.LandAt(1, b.CellWorld(0, 6));

    const std::vector<NodeRef> falling = b.Falling();
    ASSERT_EQ(falling.size(), 3u);
    for (const NodeRef f : falling) {
        EXPECT_NE(std::find(cluster.begin(), cluster.end(), f), cluster.end());
        const engine::Node& n = *b.tree().Get(f);
        EXPECT_FALSE(n.collider);  // bubbles carry no box: the board value has the cells
        EXPECT_FLOAT_EQ(n.body->gravityScale, 1.5f);
        EXPECT_NEAR(std::hypot(n.body->velocity.x, n.body->velocity.y), 2.0f, 1e-5);
        // Up turned 10..180 degrees counter-clockwise: to the left (or straight down), never
        // within 10 degrees of straight up.
        EXPECT_LE(n.body->velocity.x, 0.0f);
        EXPECT_LE(n.body->velocity.y, 2.0f * std::cos(10.0f * engine::kDegToRad) + 1e-5f);
    }
    EXPECT_EQ(b.gx().grid.BubbleDragonArray.size(), 2u);  // the emptied row 2 is gone
    EXPECT_EQ(b.Faults(), "");
    for (const auto& row : b.gx().grid.BubbleDragonArray) {
        for (const NodeRef r : row) {
            if (b.tree().IsAlive(r)) {
                EXPECT_FALSE(b.tree().Get(r)->Get<game::Bubble>()->isLinked);
            }
        }
    }

    b.h.Seconds(0.6);
    EXPECT_EQ(b.gx().progress.scoreCounter, 15 * (3 + 3));
    EXPECT_EQ(b.Label(0), "90");
    b.h.Seconds(1.3);
    EXPECT_EQ(b.Falling().size(), 3u);
    b.h.Seconds(0.15);
    EXPECT_TRUE(b.Falling().empty());
    for (const NodeRef f : falling) EXPECT_FALSE(b.tree().IsAlive(f));
}

TEST(Anchoring, FallingBubblesDropOffTheBottomOfTheScreenAndFadeOnlyAtItsEdge) {
    ShotBoard b({"4 4 4 4 1 1 0 0 0 0 0", "4 4 4 0 0 3 0 0 0 0", "0 0 0 0 0 3 3 0 0 0 0"});
    b.LandAt(1, b.CellWorld(0, 6));
    const std::vector<NodeRef> falling = b.Falling();
    ASSERT_EQ(falling.size(), 3u);
    // At 1242 x 2208 a canvas unit is a pixel: the fade takes the last 160 above the edge.
    const float edge = 2208.0f, band = 160.0f;
    std::vector<float> lowest(falling.size(), 0.0f);
    for (int frame = 0; frame < 230; ++frame) {
        b.h.Frames(1);
        for (size_t i = 0; i < falling.size(); ++i) {
            const engine::Node* n = b.tree().Get(falling[i]);
            if (!n)
                continue;
            const float y = b.h.ScreenOf(b.tree().WorldPosition(falling[i])).y;
            lowest[i] = std::max(lowest[i], y);
            if (y < edge - band - 1.0f) {
                EXPECT_FLOAT_EQ(n->image->tint.a, 1.0f) << "frame " << frame << " at y " << y;
            }
        }
    }
    for (const float y : lowest) EXPECT_GT(y, edge);
}

// Falls of two shots in the air at once: each shot's bubbles go two seconds after their own throw.
TEST(Anchoring, EachShotsFallIsDeletedTwoSecondsAfterItsThrow) {
    ShotBoard b({"1 1 0 0 0 0 0 0 0 2 2", "3 0 0 0 0 0 0 0 0 5"});
    b.LandAt(1, b.CellWorld(0, 2));
    const std::vector<NodeRef> first = b.Falling();
    ASSERT_EQ(first.size(), 1u);
    b.h.Seconds(1.0);
    b.LandAt(2, b.CellWorld(0, 8));
    ASSERT_EQ(b.Falling().size(), 2u);
    b.h.Seconds(0.95);
    EXPECT_EQ(b.Falling().size(), 2u);
    b.h.Seconds(0.1);
    ASSERT_EQ(b.Falling().size(), 1u);
    EXPECT_NE(b.Falling().front(), first.front());
    b.h.Seconds(0.9);
    EXPECT_EQ(b.Falling().size(), 1u);
    b.h.Seconds(0.1);
    EXPECT_TRUE(b.Falling().empty());
}

TEST(Anchoring, BurstThatEmptiesRowZeroDropsEverythingLeft) {
    ShotBoard b({"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 0 2 2 2 2 2", "3 3 3 3 3 3 3 3 3 3 3"});
    const int total = static_cast<int>(b.gx().grid.board.bubbleTotal);
    b.LandAt(1, b.CellWorld(1, 4));
    EXPECT_EQ(b.Falling().size(), static_cast<size_t>(total - 11));
    EXPECT_TRUE(b.gx().grid.BubbleDragonArray.empty());
    b.h.Seconds(0.6);
    EXPECT_EQ(b.gx().progress.scoreCounter, 15 * (total + 1));
}

TEST(Anchoring, ProgressTargetIsTheClearedShareAndTheBarOnlyGrowsUpTo095) {
    // Ten bubbles that all stay; bubbleTotal sets the share that counts as cleared.
    struct Case {
        float bubbleTotal, fillBefore, fillAfter;
    };
    const Case cases[] = {
        {12.5f, 0.0f, 0.2f},    // 1 - 10 / 12.5
        {200.0f, 0.0f, 0.95f},  // exactly the cap still fills
        {250.0f, 0.0f, 0.0f},   // 0.96: left to the win
        {5.0f, 0.0f, 0.0f},     // more bubbles than at the start: below 0
        {12.5f, 0.5f, 0.5f},    // never shrinks
    };
    for (const Case& c : cases) {
        ShotBoard b({"1 2 1 2 1 2 0 0 0 0 0", "3 4 3 4 0 0 0 0 0 0"});
        b.gx().grid.board.bubbleTotal = c.bubbleTotal;
        b.tree().Get(b.gx().scene.progressBar)->image->fillAmount = c.fillBefore;
        game::resolve::DetectionCheckerboardConnectionStatus(b.gx().grid, b.gx().resolve, b.gx().services);
        game::resolve::CleanTheCheckerboard(b.gx().grid, b.gx().resolve, b.gx().progress, b.gx().pendingWin,
                                            b.gx().tally, b.gx().launcher, b.gx().services);
        EXPECT_TRUE(b.Falling().empty());
        b.h.Seconds(1.1);
        EXPECT_FLOAT_EQ(b.Fill(), c.fillAfter) << c.bubbleTotal << " from " << c.fillBefore;
    }
}

}  // namespace
