// The fire bubble's run: straight along the last leg of its path (or the aim when the path has
// no leg), burning every bubble it touches, until a wall, the ceiling or the stop line.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/specials/special_effects.h"
#include "tests/game/specials/special_fixture.h"

namespace {

using engine::NodeRef;
using engine::Vec2;
using specials_test::Board;
using specials_test::ExpectPropConsumed;
using Cells = std::set<std::pair<int, int>>;

/// Two anchored clusters with a green column between them, under the launcher's x = 0.
const std::vector<std::string> kColumnBoard = {"1 1 1 0 2 2 2 0 3 3 3", "1 1 0 0 2 2 0 0 3 3",
                                               "0 0 0 0 2 2 2 0 0 0 0"};

/// The fire bubble loaded on the launcher and shot: it is the flying bubble, at its rest place.
NodeRef ShootFire(Board& b) {
    game::GameExplorer& g = b.g();
    g.SetHandling(false);
    g.props.indexSpecial[game::kFireSlot] = 1;
    g.launcher.specialIndex = game::kFireSlot;
    g.launcher.recordedColors = 0;
    b.tree().Destroy(g.launcher.StringBubble);
    g.launcher.StringBubble = b.tree().Instantiate(g.scene.SpecialBubble[game::kFireSlot], g.scene.Launchpad);
    g.aim.FlyingBubble = g.launcher.StringBubble;
    return g.aim.FlyingBubble;
}

TEST(FireBall, BurnsTheColumnItRunsUpAndStopsAtTheCeiling) {
    struct Case {
        const char* what;
        std::vector<Vec2> offsets;  // path points relative to the fire bubble
        Vec2 aim;
    };
    const Case cases[] = {
        {"no bounce: two points", {{0, 0}, {0, 5}}, {}},
        {"after a bounce: the last leg leads", {{-1.5f, -3}, {0, -1}, {0, 0}}, {}},
        {"a path of one point goes the way it was aimed", {{0, 0}}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b(kColumnBoard);
        const Cells expected = {{0, 0}, {0, 1}, {0, 2},  {1, 0}, {1, 1},
                                {0, 8}, {0, 9}, {0, 10}, {1, 8}, {1, 9}};
        const NodeRef fire = ShootFire(b);
        const Vec2 from = b.tree().WorldPosition(fire).xy();
        std::vector<Vec2> path;
        for (const Vec2 o : c.offsets) path.push_back(from + o);
        b.g().aim.shootDirection = engine::Vec3{c.aim.x, c.aim.y, 0.0f};

        b.g().StartCoroutine(game::specials::HandleFireBall(b.g().grid, b.g().resolve, b.g().progress,
                                                            b.g().pendingWin, b.g().tally, b.g().launcher,
                                                            b.g().props, b.g().aim, b.g().services, path));
        EXPECT_EQ(b.Plays(game::kFireSound), 1);
        const Vec2 moved = b.tree().WorldPosition(fire).xy() - from;
        EXPECT_NEAR(moved.x, 0.0f, 1e-6f);
        EXPECT_NEAR(moved.y, 8.0f / 120.0f, 1e-5f);  // 8 units a second, from the first step on

        ASSERT_TRUE(b.h.RunUntil([&] { return !b.tree().IsAlive(fire); }, 3.0));
        EXPECT_EQ(b.Occupied(), expected);
        EXPECT_EQ(b.g().resolve.obtainedBubbles.size(), 8u);
        EXPECT_EQ(b.Falling(), 0);
        EXPECT_EQ(b.Effects("BurstEffect"), 8);
        EXPECT_EQ(b.Plays(game::kFireSound), 1);  // one sound for the whole run
        ExpectPropConsumed(b, 3);
        b.h.Seconds(1.0);
        EXPECT_EQ(b.g().progress.scoreCounter, 15 * 8);
        EXPECT_TRUE(b.g().enabled);
    }
}

TEST(FireBall, StopsAtTheWallWithoutBouncing) {
    Board b(kColumnBoard);
    const Cells before = b.Occupied();
    const NodeRef fire = ShootFire(b);
    const Vec2 from = b.tree().WorldPosition(fire).xy();
    b.g().StartCoroutine(game::specials::HandleFireBall(
        b.g().grid, b.g().resolve, b.g().progress, b.g().pendingWin, b.g().tally, b.g().launcher, b.g().props,
        b.g().aim, b.g().services, {from, from + Vec2{1.0f, 0.05f}}));

    // The wall's inner face stands 571.9 canvas units right of the middle; the fire stops as its
    // circle touches it, having gone no farther.
    const float wallX = 571.9f * 10.0f / 2208.0f;
    const float stopAfter = (wallX - b.g().grid.board.bubbleRadius - from.x) / 8.0f;
    b.h.Seconds(stopAfter - 0.05);
    ASSERT_TRUE(b.tree().IsAlive(fire));
    EXPECT_LT(b.tree().WorldPosition(fire).x, wallX - b.g().grid.board.bubbleRadius);
    b.h.Seconds(0.1);
    EXPECT_FALSE(b.tree().IsAlive(fire));
    EXPECT_EQ(b.Occupied(), before);
    ExpectPropConsumed(b, 3);
    b.h.Seconds(1.0);
    EXPECT_EQ(b.g().progress.scoreCounter, 0);
    EXPECT_TRUE(b.g().enabled);
}

TEST(FireBall, ScoresTheBurnedAndTheFallenAlike) {
    // A red tail at (3,3) and (4,3), off the fire's track, hangs from the green column alone.
    std::vector<std::string> rows = kColumnBoard;
    rows.push_back("0 0 0 1 0 0 0 0 0 0");
    rows.push_back("0 0 0 1 0 0 0 0 0 0 0");
    Board b(rows);
    const NodeRef fire = ShootFire(b);
    const Vec2 from = b.tree().WorldPosition(fire).xy();
    b.g().StartCoroutine(game::specials::HandleFireBall(
        b.g().grid, b.g().resolve, b.g().progress, b.g().pendingWin, b.g().tally, b.g().launcher, b.g().props,
        b.g().aim, b.g().services, {from, from + Vec2{0.0f, 1.0f}}));
    ASSERT_TRUE(b.h.RunUntil([&] { return !b.tree().IsAlive(fire); }, 3.0));
    EXPECT_EQ(b.g().resolve.obtainedBubbles.size(), 8u);
    EXPECT_EQ(b.Falling(), 2);
    b.h.Seconds(1.0);
    EXPECT_EQ(b.g().progress.scoreCounter, 15 * (8 + 2));
}

}  // namespace
