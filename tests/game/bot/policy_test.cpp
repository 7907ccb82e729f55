// Small boards where the right shot is plain to see, and the players that must find it.
#include "game/bot/policy.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/bot/persona.h"
#include "game/bot/rules_game.h"
#include "game/bot/shot_choice.h"

namespace {

using game::bot::BotGame;
using game::bot::Move;
using game::bot::Policy;
using game::bot::ShotOutcome;

/// Two rows of 11 codes (the odd row's 11th is 0).
using Board2 = std::array<unsigned char, 22>;

/// The first seed whose launcher holds `loaded` then `next`, on `cells`.
std::unique_ptr<BotGame> GameHolding(const Board2& cells, int loaded, int next) {
    for (unsigned long long seed = 1; seed < 500; ++seed) {
        auto game = game::bot::MakeRulesGame(game::LayoutView(cells.data(), 2), 30, seed);
        if (game->Loaded() == std::vector<int>{loaded} && game->Next() == std::vector<int>{next})
            return game;
    }
    ADD_FAILURE() << "no seed holds " << loaded << " then " << next;
    return nullptr;
}

/// What `policy`'s move does, swap included. Personas aim without their noise here: the boards
/// test what they mean to do; their noise has its own test.
ShotOutcome Play(Policy policy, const BotGame& game, Move* moveOut = nullptr) {
    engine::Rng rng(7);
    Move move;
    if (auto persona = game::bot::PersonaOf(policy)) {
        persona->noiseDegrees = 0.0f;
        persona->swapChance = persona->swapChance > 0.0f ? 1.0f : 0.0f;
        move = game::bot::PersonaMove(*persona, game, rng);
    } else {
        move = game::bot::ChooseMove(policy, game, rng);
    }
    if (moveOut)
        *moveOut = move;
    std::unique_ptr<BotGame> copy = game.Clone();
    if (move.swap)
        copy->Swap();
    return copy->Shoot(move.aim);
}

// A group of the loaded colour is in reach: everyone who aims bursts it.
TEST(Policy, EveryAimingPlayerTakesTheBurst) {
    const Board2 cells = {1, 1, 3, 3, 0, 0, 0, 0, 3, 2, 2,  //
                          1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0};
    const auto game = GameHolding(cells, 2, 2);
    ASSERT_TRUE(game);
    for (const Policy p : game::bot::kPolicies) {
        if (p == Policy::kRandom || p == Policy::kHuman)
            continue;
        const ShotOutcome o = Play(p, *game);
        EXPECT_GE(o.burst, 3) << game::bot::PolicyName(p);
    }
}

// Nothing can burst. Every player that looks at the board puts the bubble beside its own colour;
// the ones that mind what they cover choose the place that covers no other colour.
TEST(Policy, WithNoBurstTheBubbleGoesBesideItsOwnColour) {
    struct Case {
        const char* board;
        Board2 cells;
        bool mindfulCoverNothing;  // the best place beside its colour touches no other colour
    };
    const Case cases[] = {
        {"one of each colour, far apart",
         {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,  //
          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         true},
        {"its colour beside another on the right, alone on the left",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1,  //
          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         true},
    };
    for (const Case& c : cases) {
        const auto game = GameHolding(c.cells, 1, 1);
        ASSERT_TRUE(game) << c.board;
        for (const Policy p : game::bot::kPolicies) {
            if (p == Policy::kRandom || p == Policy::kHuman)  // they aim at random, or with noise
                continue;
            const ShotOutcome o = Play(p, *game);
            const std::string what = std::string(c.board) + ": " + game::bot::PolicyName(p);
            EXPECT_EQ(o.burst, 0) << what;
            EXPECT_GE(o.sameNeighbours, 1) << what;
            const bool careless = p == Policy::kCasual;
            if (c.mindfulCoverNothing && !careless) {
                EXPECT_EQ(o.otherNeighbours, 0) << what;
            }
        }
    }
}

// The loaded bubble bursts nothing and the next one does. The one-shot personas look at the next
// bubble and swap; greedy never swaps; every player that aims has burst the group within two turns
// (the planners may first put the loaded bubble under the group, to drop it with the burst).
TEST(Policy, TheNextBubblesBurstIsNotMissed) {
    const Board2 cells = {1, 0, 0, 0, 0, 0, 0, 3, 2, 2, 2,  //
                          0, 0, 0, 0, 0, 0, 0, 3, 2, 0, 0};
    const auto game = GameHolding(cells, 1, 2);
    ASSERT_TRUE(game);
    struct Case {
        Policy policy;
        int swapsFirst;  // 1 swaps, 0 does not, -1 either
    };
    const Case cases[] = {{Policy::kGreedy, 0},     {Policy::kAverage, 1},  {Policy::kCasual, 1},
                          {Policy::kLookahead, -1}, {Policy::kPlanner, -1}, {Policy::kCareful, -1}};
    for (const Case& c : cases) {
        const char* name = game::bot::PolicyName(c.policy);
        Move move;
        std::unique_ptr<BotGame> g = game->Clone();
        int removed = Play(c.policy, *g, &move).Removed();
        if (c.swapsFirst >= 0) {
            EXPECT_EQ(move.swap, c.swapsFirst == 1) << name;
        }
        if (move.swap)
            g->Swap();
        g->Shoot(move.aim);
        removed += Play(c.policy, *g).Removed();
        EXPECT_GE(removed, 5) << name;
    }
}

// A persona's aim spreads around its meaning by its own number of degrees, and the careful one
// least: the personas differ by what they model, not by accident.
TEST(Policy, PersonasAimWithTheirOwnNoise) {
    const Board2 cells = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,  //
                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const auto game = GameHolding(cells, 1, 1);
    ASSERT_TRUE(game);
    float last = 0.0f;
    for (const Policy p : {Policy::kCareful, Policy::kAverage, Policy::kCasual}) {
        auto persona = *game::bot::PersonaOf(p);
        auto exact = persona;
        exact.noiseDegrees = 0.0f;
        engine::Rng rng(3);
        const float meant = game::bot::PersonaMove(exact, *game, rng).degrees;
        double sumSq = 0.0;
        constexpr int kDraws = 400;
        for (int i = 0; i < kDraws; ++i) {
            const float d = game::bot::PersonaMove(persona, *game, rng).degrees - meant;
            sumSq += static_cast<double>(d) * d;
        }
        const float spread = static_cast<float>(std::sqrt(sumSq / kDraws));
        EXPECT_NEAR(spread, persona.noiseDegrees, 0.15f * persona.noiseDegrees) << persona.name;
        EXPECT_GT(spread, last) << persona.name;
        last = spread;
    }
}

TEST(Policy, NamesGoBothWays) {
    for (const Policy p : game::bot::kPolicies)
        EXPECT_EQ(game::bot::PolicyFromName(game::bot::PolicyName(p)), p);
    EXPECT_FALSE(game::bot::PolicyFromName("clever"));
}

}  // namespace
