// A flight worked out as a plan (the walk apart from the board) and flown on a board must be the
// flight FlyShot flies there, to the bit: the bot shares plans between boards and its games must
// not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/bubble_layout_data.h"
#include "game/rules/rules.h"

namespace {

using game::rules::Board;

/// Aims every degree from -80 to 80, the whole allowed range.
std::vector<float> Aims() {
    std::vector<float> out;
    for (int d = -80; d <= 80; ++d) out.push_back(static_cast<float>(d));
    return out;
}

bool SameBits(engine::Vec3 a, engine::Vec3 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

void ExpectPlannedFlightsMatch(const Board& board, const std::string& what) {
    for (const float degrees : Aims()) {
        game::rules::AimPath path;
        game::rules::TraceAim(board, game::rules::AimDirectionAtAngle(board, degrees), path);
        const game::rules::Flight flown = game::rules::FlyShot(board, path);
        game::rules::FlightPlan plan;
        game::rules::PlanFlight(board, path, plan);
        const game::rules::Flight planned =
            game::rules::FlyPlanned(board, plan, path.hit == game::rules::HitKind::Top);
        const std::string where = what + " at " + std::to_string(degrees) + " degrees";
        EXPECT_TRUE(SameBits(planned.stop, flown.stop)) << where;
        EXPECT_EQ(planned.frames, flown.frames) << where;
        EXPECT_EQ(planned.contact, flown.contact) << where;
    }
}

TEST(FlightPlan, FlownOnItsBoardItIsTheFlightToTheBit) {
    // A short board, the fullest, the tallest, a late one, the smallest.
    for (const int level : {37, 648, 909, 2000, 1050}) {
        const Board board = Board::FromLayout(game::BubbleLayoutData::GetLayoutData(level));
        ExpectPlannedFlightsMatch(board, "level " + std::to_string(level));
    }
}

TEST(FlightPlan, APlanFromAnotherBoardWithTheSamePathFliesAsThatBoardsOwn) {
    // A shot changes the board; where an aim's path stays the same, the old plan must still fly as
    // FlyShot does on the new board (the contacts near the end are tested on the new board).
    const Board before = Board::FromLayout(game::BubbleLayoutData::GetLayoutData(648));
    // The first of these shots that leaves the board where it is (a moved board moves every path).
    Board after;
    for (int tried = 0;; ++tried) {
        ASSERT_LT(tried, 60) << "no shot that leaves the board in place";
        after = before;
        game::rules::Scratch scratch;
        game::rules::ShotResult result;
        game::rules::AimPath path;
        game::rules::TraceAim(after, game::rules::AimDirectionAtAngle(after, -30.0f + tried), path);
        game::rules::ResolveShot(after, path, game::rules::Colours::One(1 + tried % 6),
                                 game::rules::Special::None, scratch, result);
        if (after.BoardWorldY() == before.BoardWorldY())
            break;
    }
    int shared = 0;
    for (const float degrees : Aims()) {
        game::rules::AimPath old, now;
        game::rules::TraceAim(before, game::rules::AimDirectionAtAngle(before, degrees), old);
        game::rules::TraceAim(after, game::rules::AimDirectionAtAngle(after, degrees), now);
        if (old.count != now.count || !std::equal(old.points.begin(), old.points.begin() + old.count,
                                                  now.points.begin(), [](engine::Vec2 a, engine::Vec2 b) {
                                                      return std::bit_cast<uint64_t>(a) ==
                                                             std::bit_cast<uint64_t>(b);
                                                  }))
            continue;
        ++shared;
        game::rules::FlightPlan plan;
        game::rules::PlanFlight(before, old, plan);
        const game::rules::Flight planned =
            game::rules::FlyPlanned(after, plan, now.hit == game::rules::HitKind::Top);
        const game::rules::Flight flown = game::rules::FlyShot(after, now);
        EXPECT_TRUE(SameBits(planned.stop, flown.stop)) << degrees;
        EXPECT_EQ(planned.frames, flown.frames) << degrees;
    }
    EXPECT_GT(shared, 0);
}

}  // namespace
