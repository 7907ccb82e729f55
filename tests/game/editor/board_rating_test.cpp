#include "game/editor/board_rating.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/bot/autoplay.h"
#include "game/bot/rules_game.h"
#include "game/editor/rating_worker.h"

namespace game::editor {
namespace {

DraftBoard SmallBoard(int shots) {
    DraftBoard b;
    b.rows = 4;
    b.shots = shots;
    const int rows[4][11] = {{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3},
                             {2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 0},
                             {3, 3, 1, 8, 2, 2, 3, 3, 1, 1, 2},
                             {1, 0, 0, 2, 2, 0, 0, 3, 3, 0, 0}};
    for (const auto& row : rows) b.cells.insert(b.cells.end(), row, row + 11);
    return b;
}

DraftBoard gBoard;
int gShots = 0;
std::unique_ptr<bot::BotGame> BoardGame(int, unsigned long long seed) {
    return bot::MakeRulesGame(gBoard.view(), gShots, seed);
}

// The rating plays each game with kRatingShotCap shots and reads the pass rate at any budget off
// the shots it took. That holds only if a game given fewer shots plays the same: autoplay, which
// plays the board with the budget itself, must win exactly the games the rating counts.
TEST(BoardRating, PassRatesAreWhatGamesWithThatBudgetWin) {
    gBoard = SmallBoard(20);
    const BoardRating rating = RateBoard(gBoard.view(), gBoard.shots);
    ASSERT_TRUE(rating.complete());
    ASSERT_TRUE(rating.PlannerWorstShots()) << "the planner clears a small board";
    const int worst = *rating.PlannerWorstShots();
    for (const int shots : {worst, worst + 3}) {
        gShots = shots;
        for (const PlayerRating& p : rating.players) {
            for (size_t i = 0; i < p.shotsToClear.size(); ++i) {
                const bot::GameRecord game = bot::PlayGame(BoardGame, 0, i + 1, p.policy);
                const bool counted = p.shotsToClear[i] && *p.shotsToClear[i] <= shots;
                EXPECT_EQ(game.won, counted)
                    << bot::PolicyName(p.policy) << " seed " << i + 1 << " with " << shots << " shots";
            }
        }
    }
}

TEST(BoardRating, ShotCountsGrowFromHardToEasyAndKeepThePlannersFloor) {
    const DraftBoard b = SmallBoard(20);
    const BoardRating rating = RateBoard(b.view(), b.shots);
    const auto easy = rating.ShotsForRate(kEasyRate), normal = rating.ShotsForRate(kNormalRate),
               hard = rating.ShotsForRate(kHardRate);
    ASSERT_TRUE(easy && normal && hard);
    EXPECT_LE(*hard, *normal);
    EXPECT_LE(*normal, *easy);
    EXPECT_GE(*hard, *rating.PlannerWorstShots());
    const PlayerRating* average = rating.Player(bot::Policy::kAverage);
    EXPECT_GE(average->PassRate(*normal), kNormalRate);
    if (*normal > *rating.PlannerWorstShots()) {
        EXPECT_LT(average->PassRate(*normal - 1), kNormalRate) << "the fewest such shots";
    }
}

// The worker gives the figures RateBoard gives, on its thread and in slices of frames alike, and a
// new board drops the old one's rating.
TEST(RatingWorker, GivesRateBoardsFiguresThreadedOrSliced) {
    const DraftBoard first = SmallBoard(20), second = SmallBoard(9);
    const std::string expected = RatingJson(RateBoard(second.view(), second.shots));
    for (const bool threaded : {true, false}) {
        RatingWorker worker(threaded);
        worker.Rate(first, 1);
        worker.Pump(0.001);
        worker.Rate(second, 2);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        RatingWorker::Snapshot s;
        while ((s = worker.Latest()), !s.rating.complete() && std::chrono::steady_clock::now() < deadline) {
            worker.Pump(0.005);
            if (threaded)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(s.revision, 2u);
        EXPECT_EQ(RatingJson(s.rating), expected) << (threaded ? "threaded" : "sliced");
    }
}

}  // namespace
}  // namespace game::editor
