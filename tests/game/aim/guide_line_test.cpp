// The guide line: dots every 0.3 units per leg, the pool, the bounce dots, the dots' colour, and
// the landing preview of each special bubble, from where the shot really lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "game/aim/aim_loop.h"
#include "game/board/grid.h"
#include "game/rules/rules.h"
#include "tests/game/aim/aim_fixture.h"

namespace {

using aimtest::AimBoard;
using engine::NodeRef;
using engine::Vec2;
using engine::Vec3;
using Cell = std::pair<int, int>;

std::vector<Vec2> ActiveDotPositions(AimBoard& b) {
    std::vector<Vec2> out;
    for (NodeRef dot : b.g().aim.linePoint) {
        if (b.tree().IsActiveInHierarchy(dot))
            out.push_back(b.tree().WorldPosition(dot).xy());
    }
    return out;
}

/// Lays the guide line and the preview along `points`, as the aim does for a path of them.
void Guide(game::GameExplorer& g, const std::vector<Vec2>& points) {
    game::rules::AimPath path;
    path.count = static_cast<int>(points.size());
    std::copy(points.begin(), points.end(), path.points.begin());
    game::aim::GenerateGuideLineSpritesAndPointObjects(g.aim, g.launcher, g.grid, g.services, path,
                                                       g.grid.board);
}

void ExpectNear(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << i;
    }
}

TEST(GuideLine, AStraightPathOfLengthOneGetsThreeDotsAtItsQuarters) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    Guide(g, {{0.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_EQ(g.aim.linePoint.size(), 3u);
    ExpectNear(ActiveDotPositions(b), {{0.0f, 0.25f}, {0.0f, 0.5f}, {0.0f, 0.75f}});
    EXPECT_TRUE(g.aim.dropObjects.empty());
    EXPECT_TRUE(g.aim.Objects.empty());
}

TEST(GuideLine, TwoLegsOfOnePointOneNeedSevenPooledDotsAndLaySixWithADotOnTheBounce) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    Guide(g, {{0.0f, 0.0f}, {0.0f, 1.1f}, {0.0f, 2.2f}});
    ASSERT_EQ(g.aim.linePoint.size(), 7u);
    ExpectNear(
        ActiveDotPositions(b),
        {{0.0f, 0.275f}, {0.0f, 0.55f}, {0.0f, 0.825f}, {0.0f, 1.375f}, {0.0f, 1.65f}, {0.0f, 1.925f}});
    EXPECT_FALSE(b.tree().IsActiveInHierarchy(g.aim.linePoint[6]));
    ASSERT_EQ(g.aim.dropObjects.size(), 1u);
    EXPECT_EQ(b.tree().WorldPosition(g.aim.dropObjects[0]), (Vec3{0.0f, 1.1f, 0.0f}));
    for (NodeRef dot : g.aim.linePoint) EXPECT_EQ(b.node(dot).Parent(), g.scene.Launchpad);
    EXPECT_EQ(b.node(g.aim.dropObjects[0]).Parent(), g.scene.Launchpad);
}

TEST(GuideLine, LegsThatHoldWholeDotsEachGetThemAllEvenWhenTheTotalRoundsDown) {
    // 1.5 / 0.3 and 3 / 0.3 come out as 5 and 10 in floats, but 4.5 / 0.3 as just under 15:
    // the pool must still hold the fifteen dots the legs lay.
    AimBoard b;
    game::GameExplorer& g = b.g();
    Guide(g, {{0.0f, 0.0f}, {0.0f, 1.5f}, {0.0f, 4.5f}});
    EXPECT_EQ(g.aim.linePoint.size(), 15u);
    const std::vector<Vec2> dots = ActiveDotPositions(b);
    ASSERT_EQ(dots.size(), 15u);
    EXPECT_NEAR(dots[4].y, 1.25f, 1e-5f);
    EXPECT_NEAR(dots[14].y, 4.5f - 3.0f / 11.0f, 1e-5f);
}

TEST(GuideLine, ThePoolIsReusedGrownAndShrunkToThePath) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    const std::vector<Vec2> longPath{{0.0f, 0.0f}, {0.0f, 1.1f}, {0.0f, 2.2f}};
    Guide(g, longPath);
    const std::vector<NodeRef> first = g.aim.linePoint;
    const NodeRef firstBounce = g.aim.dropObjects.at(0);

    Guide(g, {{0.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_EQ(g.aim.linePoint, (std::vector<NodeRef>(first.begin(), first.begin() + 3)));
    for (size_t i = 3; i < first.size(); ++i) EXPECT_FALSE(b.tree().IsAlive(first[i])) << i;
    EXPECT_FALSE(b.tree().IsAlive(firstBounce));
    EXPECT_TRUE(g.aim.dropObjects.empty());

    Guide(g, longPath);
    EXPECT_EQ(g.aim.linePoint.size(), 7u);
    EXPECT_EQ(g.aim.linePoint[0], first[0]);

    // A path of one point, or of legs shorter than 0.3, lays no dot.
    for (const std::vector<Vec2>& none :
         {std::vector<Vec2>{{0.0f, 0.0f}}, std::vector<Vec2>{{0.0f, 0.0f}, {0.0f, 0.29f}, {0.2f, 0.5f}}}) {
        Guide(g, none);
        EXPECT_TRUE(ActiveDotPositions(b).empty());
        EXPECT_EQ(g.aim.dropObjects.size(), none.size() > 2 ? 1u : 0u);
    }
}

TEST(GuideLine, DotsTakeTheLoadedBubblesColourAndSpecialBubblesGetTheirOwn) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    struct Case {
        std::vector<int> colours;
        size_t dotTemplate;
    };
    const Case cases[] = {{{1}, 0}, {{2}, 1}, {{3}, 2}, {{4}, 3}, {{5}, 4}, {{6}, 5}, {{}, 6}};
    for (const Case& c : cases) {
        b.SetColours(g.launcher.StringBubble, c.colours);
        Guide(g, {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
        const auto& sprite = b.node(g.scene.PointPrefab[c.dotTemplate]).image->sprite;
        for (NodeRef dot : g.aim.linePoint) EXPECT_EQ(b.node(dot).image->sprite, sprite) << c.dotTemplate;
        EXPECT_EQ(b.node(g.aim.dropObjects.at(0)).image->sprite, sprite) << c.dotTemplate;
        game::aim::RestoreInitialState(g.aim, g.services);  // an aim's end empties the pool
    }
}

// ---- landing previews ----

/// A path whose last guide dot falls on the centre of cell (row, col): a straight leg of length
/// 1.0, three quarters of it below the cell. The shot flies it from the launcher.
std::vector<Vec2> PathWithLastDotAt(AimBoard& b, int row, int col) {
    const Vec3 t = b.tree().LocalToWorld(b.g().scene.Checkerboard,
                                         game::board::CalculateBubblePosition(b.g().grid, row, col));
    return {{t.x, t.y - 0.75f}, {t.x, t.y + 0.25f}};
}

/// The cells of the bubbles flagged by landing markers, in the order of the markers.
std::vector<Cell> MarkedCells(AimBoard& b) {
    game::GameExplorer& g = b.g();
    std::vector<Cell> out;
    for (size_t i = 1; i < g.aim.Objects.size(); ++i) {
        const Vec3 p = b.tree().WorldPosition(g.aim.Objects[i]);
        EXPECT_EQ(b.node(g.aim.Objects[i]).Parent(), g.scene.Checkerboard);
        Cell found{-99, -99};
        for (size_t r = 0; r < g.grid.BubbleDragonArray.size(); ++r) {
            for (int c = 0; c < 11; ++c) {
                const NodeRef bubble = g.grid.BubbleDragonArray[r][static_cast<size_t>(c)];
                if (b.tree().IsAlive(bubble) && b.tree().WorldPosition(bubble) == p)
                    found = {static_cast<int>(r), c};
            }
        }
        out.push_back(found);
    }
    return out;
}

void ExpectSimulatedBallAt(AimBoard& b, int row, int col) {
    game::GameExplorer& g = b.g();
    ASSERT_FALSE(g.aim.Objects.empty());
    const engine::Node& ball = b.node(g.aim.Objects[0]);
    EXPECT_EQ(ball.name, "SimulatedBall");
    EXPECT_EQ(ball.Parent(), g.scene.Checkerboard);
    EXPECT_EQ(ball.localPosition, game::board::CalculateBubblePosition(g.grid, row, col));
}

const std::vector<std::string> kTwoFullRows = {"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 2"};

TEST(LandingPreview, AnOrdinaryBubbleShowsNothingButDots) {
    AimBoard b(kTwoFullRows);
    game::GameExplorer& g = b.g();
    const NodeRef leftOver = b.tree().Create("LeftOver", g.scene.Checkerboard);
    g.aim.Objects = {leftOver};
    Guide(g, PathWithLastDotAt(b, 2, 5));
    EXPECT_EQ(g.aim.Objects, std::vector<NodeRef>{leftOver});
    EXPECT_TRUE(b.tree().IsAlive(leftOver));
}

TEST(LandingPreview, TheBombMarksEveryBubbleWithinItsRadiusOfTheLandingCell) {
    AimBoard b(kTwoFullRows);
    b.LoadSpecial(0);
    Guide(b.g(), PathWithLastDotAt(b, 2, 5));
    ExpectSimulatedBallAt(b, 2, 5);
    // 0.7 world units reach three cells of row 0 and four of row 1 (see the board's numbers).
    EXPECT_EQ(MarkedCells(b), (std::vector<Cell>{{0, 4}, {0, 5}, {0, 6}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}));
}

TEST(LandingPreview, LightningMarksTheRowAboveAndTheRowTheShotLandsIn) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<int> markedRows;
    };
    // The path ends on cell (0, 5), but the shot stops at the first bubble it meets near the end
    // of its path: under two full rows it lands in row 2 (a row of its own: only row 1 goes);
    // through a gap in row 1 it reaches row 0 and lands in row 1.
    const Case cases[] = {
        {kTwoFullRows, {1}},
        {{"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 0 0 2 2 2 2"}, {0, 1}},
    };
    for (const Case& c : cases) {
        AimBoard b(c.rows);
        b.LoadSpecial(1);
        Guide(b.g(), PathWithLastDotAt(b, 0, 5));
        std::vector<Cell> expected;
        for (int r : c.markedRows) {
            for (int col = 0; col < (r % 2 ? 10 : 11); ++col) {
                if (b.tree().IsAlive(b.cell(r, col)))
                    expected.push_back({r, col});
            }
        }
        EXPECT_EQ(MarkedCells(b), expected) << c.rows[1];
    }
}

TEST(LandingPreview, TheUniversalBubbleMarksTheGroupOfItsNeighboursColours) {
    struct Case {
        std::string row0;
        std::vector<Cell> marked;
    };
    // The landing cell (1, 0) touches (0, 0), a red-yellow pair, and (0, 1), yellow: the colour
    // list is red and yellow. The universal bubble itself counts in its group.
    const Case cases[] = {
        {"7 2 2 4 4 4 4 4 4 4 4", {{0, 0}, {0, 1}, {0, 2}}},
        {"7 2 4 4 4 4 4 4 4 4 4", {{0, 0}, {0, 1}}},  // two and itself: three burst
        {"1 0 0 0 0 0 0 0 0 0 0", {}},                // one and itself: nothing bursts
    };
    for (const Case& c : cases) {
        AimBoard b({c.row0});
        b.LoadSpecial(2);
        Guide(b.g(), PathWithLastDotAt(b, 1, 0));
        ExpectSimulatedBallAt(b, 1, 0);
        EXPECT_EQ(MarkedCells(b), c.marked) << c.row0;
    }
}

TEST(LandingPreview, FireMarksTheBubblesOnTheRunBeyondThePathsEndUpToTheCeiling) {
    // A lone bubble at (2, 5) under a full top row, and one more bubble above the ceiling.
    AimBoard b({"1 1 1 1 1 1 1 1 1 1 1", "1 0 0 0 0 0 0 0 0 1", "0 0 0 0 0 3"});
    game::GameExplorer& g = b.g();
    const NodeRef beyond = b.tree().Instantiate(g.scene.BubblePrefab[0], g.scene.Checkerboard);
    b.node(beyond).localPosition = {0.0f, 600.0f, 0.0f};
    b.node(beyond).Get<game::Bubble>()->StartingBubble(-7, 5);
    b.LoadSpecial(3);

    b.h.Press(b.PixelAt(0.0f, 3.0f));
    ASSERT_EQ(g.aim.pathPoint.size(), 2u);
    ASSERT_EQ(g.aim.hit.collider, b.cell(2, 5));
    // The run starts at the path's end, where it burns (2, 5), then meets row 0 and the ceiling.
    EXPECT_EQ(MarkedCells(b), (std::vector<Cell>{{2, 5}, {0, 5}, {0, 4}, {0, 6}}));
    for (NodeRef marker : g.aim.Objects)
        EXPECT_NE(b.tree().WorldPosition(marker), b.tree().WorldPosition(beyond));
}

TEST(LandingPreview, APathTooShortForADotStillShowsWhereTheShotLands) {
    AimBoard b(kTwoFullRows);
    game::GameExplorer& g = b.g();
    b.LoadSpecial(1);
    const Vec3 t =
        b.tree().LocalToWorld(g.scene.Checkerboard, game::board::CalculateBubblePosition(g.grid, 2, 5));
    Guide(g, {{t.x, t.y - 0.2f}, {t.x, t.y}});
    EXPECT_TRUE(ActiveDotPositions(b).empty());
    ExpectSimulatedBallAt(b, 2, 5);
    EXPECT_EQ(MarkedCells(b).size(), 10u);  // row 1
}

TEST(LandingPreview, ThePreviewFollowsTheAimAndGoesWithIt) {
    AimBoard b(kTwoFullRows);
    game::GameExplorer& g = b.g();
    b.LoadSpecial(0);
    b.h.Press(b.PixelAt(0.0f, 3.0f));
    ASSERT_GT(g.aim.Objects.size(), 1u);
    const Vec3 ballBefore = b.node(g.aim.Objects[0]).localPosition;
    b.h.Move(b.PixelAt(-40.0f, 3.0f));
    // The preview's objects are kept, and stand where the new aim lands.
    ASSERT_GT(g.aim.Objects.size(), 1u);
    EXPECT_FALSE(b.node(g.aim.Objects[0]).localPosition == ballBefore);
    b.h.Move(b.PixelAt(-100.0f, 3.0f));  // out of range: the aim and all its objects go
    EXPECT_TRUE(g.aim.Objects.empty());
    EXPECT_TRUE(g.aim.linePoint.empty());
    EXPECT_TRUE(g.aim.dropObjects.empty());
}

TEST(LandingMark, APlainBubbleMarksTheCellItsShotThenLandsInAndTheMarkGoesWithTheShot) {
    // One row in which no two neighbours match, so no landing bursts and every shot stays.
    struct Case {
        float degrees;  ///< from straight up, positive to the left
    };
    const Case cases[] = {{0.0f}, {22.0f}, {-35.0f}, {58.0f}, {-66.0f}};
    for (const Case& c : cases) {
        AimBoard b({"1 2 3 1 2 3 1 2 3 1 2"});
        game::GameExplorer& g = b.g();
        const NodeRef shot = g.launcher.StringBubble;
        b.h.Press(b.PixelAt(c.degrees, 3.0f));
        ASSERT_TRUE(b.tree().IsAlive(g.aim.landingMark)) << c.degrees;
        const engine::Node& mark = b.node(g.aim.landingMark);
        EXPECT_EQ(mark.Parent(), g.scene.Checkerboard);
        EXPECT_LT(mark.image->tint.a, 0.5f);  // faint beside the board's bubbles
        const Vec3 marked = mark.localPosition;

        b.h.Release();
        EXPECT_FALSE(b.tree().IsAlive(g.aim.landingMark));
        ASSERT_TRUE(b.h.RunUntil([&] { return g.enabled; })) << c.degrees;
        ASSERT_TRUE(b.tree().IsAlive(shot));
        const Vec3 landed = b.node(shot).localPosition;
        EXPECT_NEAR(landed.x, marked.x, 1e-3f) << c.degrees;
        EXPECT_NEAR(landed.y, marked.y, 1e-3f) << c.degrees;
    }
}

TEST(LandingMark, ASpecialBubbleShowsItsPreviewInstead) {
    AimBoard b(kTwoFullRows);
    game::GameExplorer& g = b.g();
    b.h.Press(b.PixelAt(10.0f, 3.0f));
    ASSERT_TRUE(b.tree().IsAlive(g.aim.landingMark));
    b.LoadSpecial(0);
    b.h.Move(b.PixelAt(12.0f, 3.0f));
    EXPECT_FALSE(b.tree().IsAlive(g.aim.landingMark));
    EXPECT_FALSE(g.aim.Objects.empty());
}

}  // namespace
