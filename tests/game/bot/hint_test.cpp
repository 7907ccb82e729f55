// The hint is the planner's own choice for the loaded bubble, and its path and landing cell are
// where that shot really goes.
#include "game/bot/hint.h"

#include <gtest/gtest.h>

#include "game/bot/planner.h"
#include "game/bot/rules_game.h"
#include "game/data/bubble_layout_data.h"

namespace game::bot {
namespace {

rules::Game Opening(int level, uint64_t seed) {
    return rules::Game(rules::Board::FromLayout(BubbleLayoutData::GetLayoutData(level)),
                       BubbleLayoutData::GetLevelBubbleCount(level), seed);
}

// An early board, the fullest (648), a late one, each at its opening and a few hinted shots in.
TEST(Hint, IsThePlannersShotWithoutTheSwapAndLandsWhereItSays) {
    for (const int level : {37, 648, 2000}) {
        rules::Game game = Opening(level, 7);
        for (int turn = 0; turn < 4 && !game.over(); ++turn) {
            SCOPED_TRACE("level " + std::to_string(level) + ", turn " + std::to_string(turn));
            const Hint hint = PlanHint(game);
            ASSERT_TRUE(hint.found);
            PlannerWidth noSwap;
            noSwap.swap = false;
            const Move planned = PlanMove(*MakeRulesGame(game), noSwap);
            EXPECT_FALSE(planned.swap);
            EXPECT_EQ(hint.degrees, planned.degrees);
            EXPECT_GE(hint.path.count, 2);

            rules::ShotResult result;
            ASSERT_TRUE(game.Shoot(hint.target, result));
            EXPECT_EQ(result.landed, hint.landing);
        }
    }
}

TEST(Hint, FindsNothingOnceTheGameIsOver) {
    const rules::Game opening = Opening(37, 1);
    rules::Game last(opening.board(), opening.loaded(), opening.next(), 1, 1);  // one shot left
    EXPECT_TRUE(PlanHint(last).found);
    rules::ShotResult result;
    ASSERT_TRUE(last.ShootAtAngle(0.0f, result));
    ASSERT_TRUE(last.over());
    EXPECT_FALSE(PlanHint(last).found);
}

}  // namespace
}  // namespace game::bot
