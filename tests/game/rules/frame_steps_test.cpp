// The one-frame steps the scene drives with its own frame time (the flight and the board's move):
// on the desktop the frames are uneven, so the steps must hold for any frame time, not only the
// headless 1/120 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "game/data/bubble_layout_data.h"
#include "game/rules/rules.h"

namespace {

using engine::Vec2;
using game::rules::Board;

struct FrameTimes {
    const char* what;
    std::vector<float> pattern;  ///< repeated
    float at(int frame) const { return pattern[static_cast<size_t>(frame) % pattern.size()]; }
};

const FrameTimes kFrameTimes[] = {
    {"headless", {1.0f / 120.0f}},
    {"60 Hz", {1.0f / 60.0f}},
    {"uneven", {1.0f / 30.0f, 1.0f / 240.0f, 1.0f / 90.0f}},
    {"the 0.1 s cap", {0.1f}},
};

TEST(FrameSteps, TheFlightMovesTwelveUnitsASecondPassesEachBounceOnceAndEndsAtThePathsEnd) {
    const Board board = Board::FromLayout(game::BubbleLayoutData::GetLayoutData(648));
    for (const float degrees : {0.0f, 35.0f, -62.0f, 75.0f}) {
        game::rules::AimPath path;
        game::rules::TraceAim(board, game::rules::AimDirectionAtAngle(board, degrees), path);
        const std::span<const Vec2> points(path.points.data(), static_cast<size_t>(path.count));
        for (const FrameTimes& times : kFrameTimes) {
            const std::string where = std::string(times.what) + " at " + std::to_string(degrees);
            game::rules::FlightWalk walk;
            Vec2 at = board.LoadedWorld().xy();
            int bounces = 0;
            bool nearEndSeen = false;
            int frame = 0;
            for (; frame < 5000; ++frame) {
                const float dt = times.at(frame);
                const game::rules::FlightStep step =
                    game::rules::StepFlight(points, board.bubbleRadius, walk, at, dt);
                bounces += step.bounces;
                if (step.ended)
                    break;
                const float moved = Vec2::Distance(at, step.position);
                const bool onAPoint = step.position == points[static_cast<size_t>(walk.target)];
                EXPECT_LE(moved, 12.0f * dt * 1.0001f) << where << " frame " << frame;
                if (!onAPoint) {
                    EXPECT_NEAR(moved, 12.0f * dt, 1e-4f) << where << " frame " << frame;
                }
                const float toEnd = Vec2::Distance(step.position, points.back());
                if (step.nearEnd) {
                    EXPECT_LE(toEnd, board.bubbleRadius) << where;
                }
                nearEndSeen = nearEndSeen || step.nearEnd;
                at = step.position;
            }
            EXPECT_LT(frame, 5000) << where;
            // Every point between the launch point and the last is a bounce, passed once.
            EXPECT_EQ(bounces, std::max(0, path.count - 2)) << where;
            EXPECT_LE(Vec2::Distance(at, points.back()), 0.1f) << where;
            // However long the frames, the walk comes to rest on the last point, inside the window
            // where contacts count.
            EXPECT_TRUE(nearEndSeen) << where;
        }
    }
}

TEST(FrameSteps, TheBoardsMoveTakesItsTimeReachesItsTargetAndStopsAtTheLowestHeight) {
    struct Case {
        const char* what;
        bool up;
        float rows;
        float seconds;
        float end;  ///< the height it comes to rest at
    };
    const float startY = 6.0f;
    const float yDiff = 0.4f;
    const float minY = 4.0f;
    const Case cases[] = {
        {"one row up", true, 1.0f, 0.5f, 6.4f},
        {"two rows down", false, 2.0f, 0.5f, 5.2f},
        {"three rows down take a second", false, 3.0f, 1.0f, 4.8f},
        {"a move down past the lowest height stops there", false, 7.0f, 1.0f, minY},
        {"a move up above it never stops", true, 7.0f, 1.0f, 8.8f},
    };
    for (const Case& c : cases) {
        for (const FrameTimes& times : kFrameTimes) {
            const std::string where = std::string(c.what) + ", " + times.what;
            game::rules::BoardMove move = game::rules::BoardMove::Of(c.up, c.rows, startY, yDiff, minY);
            float y = startY;
            float elapsed = 0.0f;
            bool stopped = false;
            for (int frame = 0; !move.Done() && frame < 1000; ++frame) {
                const float dt = times.at(frame);
                elapsed += dt;
                y = move.Next(dt);
                EXPECT_TRUE(c.up ? y >= startY : y <= startY) << where;
                if (move.Stops([&] { return y; })) {
                    y = minY;
                    stopped = true;
                }
            }
            EXPECT_TRUE(move.Done()) << where;
            EXPECT_FLOAT_EQ(y, c.end) << where;
            EXPECT_EQ(stopped, c.end == minY) << where;
            if (!stopped) {
                // It ends in the first frame that reaches its time.
                EXPECT_GE(elapsed, c.seconds) << where;
                EXPECT_LT(elapsed - c.seconds, 0.1f + 1e-6f) << where;
            }
        }
    }
}

}  // namespace
