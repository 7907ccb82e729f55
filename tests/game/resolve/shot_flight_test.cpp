// The shot's flight: the walk along the path at 12 world units per second, the contact near the
// path's end, the ceiling rule, the fire bubble's walk and a path that ends in the open.
#include <gtest/gtest.h>

#include <cmath>

#include "game/board/grid.h"
#include "tests/game/resolve/shot_board.h"

namespace {

using shottest::NodeRef;
using shottest::ShotBoard;
using shottest::Vec2;
using shottest::Vec3;

constexpr float kStep = 12.0f / 120.0f;  // world units per headless frame

/// Steps one frame at a time until the shot has landed; returns the shot's world position before
/// each frame's move, starting with the one right after the release frame's move.
std::vector<Vec2> TrackUntilLanded(ShotBoard& b, NodeRef shot, int maxFrames = 600) {
    std::vector<Vec2> track{b.tree().WorldPosition(shot).xy()};
    for (int i = 0; i < maxFrames && !b.Landed(shot); ++i) {
        b.h.Frames(1);
        if (!b.Landed(shot))
            track.push_back(b.tree().WorldPosition(shot).xy());
    }
    return track;
}

TEST(ShotFlight, StraightShotFliesAtFullSpeedAndLandsUnderTheBubbleItReaches) {
    ShotBoard b({"2 2 2 2 2 2 2 2 2 2 2", "3 3 3 3 3 3 3 3 3 3"});
    const NodeRef shot = b.Load(1);
    const Vec2 from = b.tree().WorldPosition(shot).xy();
    b.AimAt(b.CellWorld(1, 5).xy());
    ASSERT_EQ(b.gx().aim.pathPoint.size(), 2u);
    b.Fire();
    EXPECT_EQ(b.gx().aim.FlyingBubble, shot);
    // The first move happens in the release frame itself.
    EXPECT_NEAR(Vec2::Distance(b.tree().WorldPosition(shot).xy(), from), kStep, 1e-4);

    const std::vector<Vec2> track = TrackUntilLanded(b, shot);
    ASSERT_TRUE(b.Landed(shot));
    for (size_t i = 1; i < track.size(); ++i)
        EXPECT_NEAR(Vec2::Distance(track[i - 1], track[i]), kStep, 1e-4) << i;
    // It stopped once within one bubble radius of the contact point, not before.
    const Vec2 end = b.gx().aim.pathPoint.back();
    EXPECT_LE(Vec2::Distance(track.back(), end), b.gx().grid.board.bubbleRadius + kStep);
    EXPECT_GT(Vec2::Distance(track.back(), end), b.gx().grid.board.bubbleRadius);

    EXPECT_EQ(b.at(2, 5), shot);
    EXPECT_EQ(b.tree().Get(shot)->localPosition, game::board::CalculateBubblePosition(b.gx().grid, 2, 5));
    EXPECT_EQ(b.Faults(), "");
    EXPECT_TRUE(b.h.RunUntil([&] { return b.ShotEnded(); }, 1.0));
}

TEST(ShotFlight, ShotUpAnOpenColumnLandsInRowZeroAgainstTheCeiling) {
    ShotBoard b({"2 2 2 0 0 0 0 0 2 2 2", "3 3 3 0 0 0 0 3 3 3"});
    const NodeRef shot = b.Load(1);
    b.AimAt(b.CellWorld(0, 5).xy());
    ASSERT_EQ(b.tree().Get(b.gx().aim.hit.collider)->tag, "Top");
    b.Fire();
    const std::vector<Vec2> track = TrackUntilLanded(b, shot);
    // Any collider at the ceiling is a contact, so it stops within a bubble radius of the path's
    // end instead of walking on to the end itself.
    EXPECT_GT(Vec2::Distance(track.back(), b.gx().aim.pathPoint.back()), b.gx().grid.board.bubbleRadius);
    EXPECT_EQ(b.at(0, 5), shot);
    EXPECT_EQ(b.Faults(), "");
}

TEST(ShotFlight, BouncesArePassedWithinATenthAtFullSpeed) {
    ShotBoard b({"0 0 0 0 0 0 0 2 2 2 2", "0 0 0 0 0 0 0 3 3 3"});
    const NodeRef shot = b.Load(1);
    const Vec2 from = b.tree().WorldPosition(shot).xy();
    b.AimAt(from + Vec2{-std::sin(60.0f * engine::kDegToRad), std::cos(60.0f * engine::kDegToRad)});
    const std::vector<Vec2> path = b.gx().aim.pathPoint;
    ASSERT_EQ(path.size(), 3u);  // start, one bounce off the left wall, the ceiling
    b.Fire();
    std::vector<Vec2> track = TrackUntilLanded(b, shot);
    track.insert(track.begin(), from);
    ASSERT_TRUE(b.Landed(shot));
    float nearestToBounce = 1e9f;
    for (size_t i = 1; i < track.size(); ++i) {
        EXPECT_NEAR(Vec2::Distance(track[i - 1], track[i]), kStep, 1e-4) << i;
        nearestToBounce = std::min(nearestToBounce, Vec2::Distance(track[i], path[1]));
    }
    EXPECT_LE(nearestToBounce, 0.1f);
    EXPECT_TRUE(b.at(0, 1) == shot || b.at(0, 2) == shot || b.at(0, 3) == shot);
    EXPECT_EQ(b.Faults(), "");
}

TEST(ShotFlight, FireBubbleIsNeverLandedAndWalksALongerPathToItsEnd) {
    struct Case {
        bool bounce;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        ShotBoard b({"2 2 2 2 2 2 2 2 2 2 2", "3 3 3 3 3 3 3 3 3 3"});
        const NodeRef shot = b.Load(1);
        const Vec2 from = b.tree().WorldPosition(shot).xy();
        b.gx().launcher.specialIndex = game::kFireSlot;
        b.AimAt(b.CellWorld(1, 5).xy());
        if (c.bounce)
            b.gx().aim.pathPoint.insert(b.gx().aim.pathPoint.begin() + 1, from + Vec2{-0.5f, 0.5f});
        const std::vector<Vec2> path = b.gx().aim.pathPoint;
        b.Fire();
        // With a bounce the flight walks the whole path at flight speed, with no contact test near
        // the bubble at its end; then (and at once for a two-point path) the fire effect takes over.
        std::vector<Vec2> track{from};
        bool walking = c.bounce;
        for (int frame = 0; frame < 240; ++frame) {
            const engine::Node* n = b.tree().Get(shot);
            ASSERT_TRUE(n == nullptr || n->Parent() != b.gx().scene.Checkerboard)
                << c.bounce << " frame " << frame;
            if (!n || !walking) {
                b.h.Frames(1);
                continue;
            }
            track.push_back(b.tree().WorldPosition(shot).xy());
            EXPECT_NEAR(Vec2::Distance(track[track.size() - 2], track.back()), kStep, 1e-4) << frame;
            if (Vec2::Distance(track.back(), path.back()) <= 0.1f)
                walking = false;
            b.h.Frames(1);
        }
        EXPECT_FALSE(walking) << "the walk never reached the path's end";
    }
}

TEST(ShotFlight, PathEndingInTheOpenLandsWhereItEnds) {
    // The last ray met nothing: no contact can come, and the shot is landed at its end all the same.
    ShotBoard b({"2 2 2 2 2 2 2 2 2 2 2", "3 3 3 3 3 3 3 3 3 3"});
    const NodeRef shot = b.Load(1);
    const Vec2 from = b.tree().WorldPosition(shot).xy();
    const Vec2 end = b.CellWorld(4, 5).xy();  // well below the stack
    b.gx().aim.pathPoint = {from, end};
    b.gx().aim.hit = {};
    b.Fire();
    ASSERT_TRUE(b.h.RunUntil([&] { return b.Landed(shot); }, 3.0));
    EXPECT_EQ(b.at(2, 5), shot);  // pulled up to the row just past the grid
    EXPECT_EQ(b.Faults(), "");
    EXPECT_TRUE(b.h.RunUntil([&] { return b.ShotEnded(); }, 2.0));
}

}  // namespace

namespace {

TEST(ShotFlight, EveryShotLeavesWithAWhooshAndTicksOnEachWallItBouncesOff) {
    struct Case {
        float degrees;
        int ticks;
    };
    for (const Case c : {Case{0.0f, 0}, Case{60.0f, 1}}) {
        SCOPED_TRACE(c.degrees);
        ShotBoard b({"0 0 0 0 0 0 0 2 2 2 2", "0 0 0 0 0 0 0 3 3 3"});
        const NodeRef shot = b.Load(1);
        const Vec2 from = b.tree().WorldPosition(shot).xy();
        const float a = c.degrees * engine::kDegToRad;
        b.AimAt(from + Vec2{-std::sin(a), std::cos(a)});
        const int launches = b.SoundPlays(game::kLaunchSound), ticks = b.SoundPlays(game::kWallSound);
        b.Fire();
        TrackUntilLanded(b, shot);
        EXPECT_EQ(b.SoundPlays(game::kLaunchSound) - launches, 1);
        EXPECT_EQ(b.SoundPlays(game::kWallSound) - ticks, c.ticks);
    }
}

}  // namespace
