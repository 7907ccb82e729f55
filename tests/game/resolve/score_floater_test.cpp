// The "+N" floaters: a burst's points rise where the group was, its fall's a moment later where the
// fall began, and both go; a landing that takes nothing shows none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/resolve/shot_board.h"

namespace {

using shottest::NodeRef;
using shottest::ShotBoard;

/// The floaters beside the board, in the order they were made.
std::vector<NodeRef> Floaters(ShotBoard& b) {
    std::vector<NodeRef> out;
    const NodeRef area = b.tree().Get(b.gx().scene.Checkerboard)->Parent();
    for (size_t i = 0; i < b.tree().ChildCount(area); ++i) {
        const NodeRef c = b.tree().ChildAt(area, i);
        if (b.tree().Get(c)->name == "ScoreFloater")
            out.push_back(c);
    }
    return out;
}

std::string TextOf(ShotBoard& b, NodeRef floater) {
    // Its shadow first, then the text over it.
    return b.tree().Get(b.tree().ChildAt(floater, 1))->label->text;
}

engine::Vec3 Mean(const std::vector<engine::Vec3>& points) {
    engine::Vec3 sum;
    for (const engine::Vec3& p : points) sum = sum + p;
    return sum / static_cast<float>(points.size());
}

TEST(ScoreFloater, ABurstAndItsFallEachShowTheirPointsWhereTheyHappenedThenGo) {
    // The red pair at (0, 4), (0, 5) and the red shot at (0, 6) burst; the cyan cluster falls.
    ShotBoard b({"4 4 4 4 1 1 0 0 0 0 0", "4 4 4 0 0 3 0 0 0 0", "0 0 0 0 0 3 3 0 0 0 0"});
    const engine::Vec3 burstAt = Mean({b.CellWorld(0, 4), b.CellWorld(0, 5), b.CellWorld(0, 6)});
    const engine::Vec3 fallAt = Mean({b.CellWorld(1, 5), b.CellWorld(2, 5), b.CellWorld(2, 6)});
    b.LandAt(1, b.CellWorld(0, 6));

    const std::vector<NodeRef> floaters = Floaters(b);
    ASSERT_EQ(floaters.size(), 2u);
    EXPECT_EQ(TextOf(b, floaters[0]), "+45");
    EXPECT_EQ(TextOf(b, floaters[1]), "+45");
    for (const auto& [floater, at] : {std::pair{floaters[0], burstAt}, std::pair{floaters[1], fallAt}}) {
        const engine::Vec3 p = b.tree().WorldPosition(floater);
        EXPECT_NEAR(p.x, at.x, 1e-4f);
        EXPECT_NEAR(p.y, at.y, 1e-4f);
    }
    EXPECT_TRUE(b.tree().IsActiveInHierarchy(floaters[0]));
    EXPECT_FALSE(b.tree().IsActiveInHierarchy(floaters[1]));  // the fall's follows

    b.h.Seconds(0.3);
    EXPECT_TRUE(b.tree().IsActiveInHierarchy(floaters[1]));
    EXPECT_GT(b.tree().WorldPosition(floaters[0]).y, burstAt.y);  // rising
    b.h.Seconds(1.0);
    EXPECT_TRUE(Floaters(b).empty());
}

TEST(ScoreFloater, ALandingThatTakesNothingShowsNone) {
    ShotBoard b({"4 4 4 4 1 1 0 0 0 0 0"});
    b.LandAt(2, b.CellWorld(0, 6));
    b.h.Frames(2);
    EXPECT_TRUE(Floaters(b).empty());
}

}  // namespace
