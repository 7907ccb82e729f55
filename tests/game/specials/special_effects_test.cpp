// The bomb, lightning and universal bubbles once they have landed: what they take, what falls
// after them, the score of it, and the prop they use up.
#include "game/specials/special_effects.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/resolve/elimination.h"
#include "tests/game/specials/special_fixture.h"

namespace {

using engine::NodeRef;
using specials_test::Board;
using specials_test::ExpectPropConsumed;
using Cells = std::set<std::pair<int, int>>;

Cells Rows(int first, int last) {
    Cells c;
    for (int r = first; r <= last; ++r) {
        for (int col = 0; col < (r % 2 ? 10 : 11); ++col) c.insert({r, col});
    }
    return c;
}

NodeRef ChildNamed(Board& b, const std::string& name) {
    for (size_t i = 0; i < b.tree().ChildCount(b.g().scene.Checkerboard); ++i) {
        const NodeRef child = b.tree().ChildAt(b.g().scene.Checkerboard, i);
        if (b.tree().Get(child)->name == name)
            return child;
    }
    return {};
}

TEST(Bomb, NearTheCeilingItTakesItsReachItselfIncludedAndWhatHungFromItFalls) {
    // A red column down the left side hangs from (0,0) only; the green block on the right is
    // anchored on its own and lies beyond the bomb's reach.
    Board b({"1 0 3 0 0 0 0 5 5 5 5", "1 0 0 0 0 0 0 5 5 5", "1 0 0 0 0 0 0 5 5 5 5", "1 0 0 0 0 0 0 5 5 5",
             "1 0 0 0 0 0 0 5 5 5 5"});
    Cells expected = b.Occupied();
    for (const auto& cell : Cells{{0, 0}, {0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}) expected.erase(cell);
    const engine::Vec3 landedAt = b.tree().WorldPosition(b.Land(0, 0, 1));
    game::specials::BombsAndLightningBalls(b.g().grid, b.g().resolve, b.g().progress, b.g().pendingWin,
                                           b.g().tally, b.g().launcher, b.g().props, b.g().aim,
                                           b.g().services);

    // Taken, whatever their colours: the bomb, (0,0) and (0,2) beside it, (1,0) and (2,0) below.
    EXPECT_EQ(b.g().resolve.obtainedBubbles.size(), 5u);
    EXPECT_EQ(b.Occupied(), expected);
    EXPECT_EQ(b.Falling(), 2);  // (3,0) and (4,0) lost their hold in the same step
    EXPECT_EQ(b.Plays(game::kBombSound), 1);
    ExpectPropConsumed(b, 0);

    const NodeRef effect = ChildNamed(b, "BombEffect");
    ASSERT_TRUE(b.tree().IsAlive(effect));
    EXPECT_EQ(b.tree().WorldPosition(effect), landedAt);
    EXPECT_FLOAT_EQ(b.tree().WorldRotation(effect), 0.0f);
    const float length = b.tree().Get(effect)->effect->CurrentLength();

    b.h.Seconds(1.0);
    EXPECT_EQ(b.g().progress.scoreCounter, 15 * (5 + 2));
    EXPECT_TRUE(b.g().enabled);  // the shot ended
    EXPECT_GT(1.0f, length);
    EXPECT_FALSE(b.tree().IsAlive(effect));
}

TEST(Lightning, ClearsTheLandingRowAndTheRowAboveWhateverTheColours) {
    struct Case {
        const char* what;
        int row, col;
        size_t taken;  // the lightning bubble included
        Cells left;
        int fallen;
    };
    // Rows 0..4 of mixed colours, with one free cell for the lightning bubble.
    auto board = [](int freeRow, int freeCol) {
        std::vector<std::string> rows;
        for (int r = 0; r < 5; ++r) {
            std::string line;
            for (int c = 0; c < (r % 2 ? 10 : 11); ++c) {
                line += (r == freeRow && c == freeCol ? "0" : std::to_string((r + c) % 6 + 1)) + " ";
            }
            rows.push_back(line);
        }
        return rows;
    };
    const Case cases[] = {
        // Row 0 is the anchor: with it gone every other bubble falls.
        {"row 0", 0, 5, 11, {}, 10 + 11 + 10 + 11},
        // Rows 1 and 2 go; rows 3 and 4 hung from row 2 only and fall.
        {"row 2", 2, 5, 10 + 11, Rows(0, 0), 10 + 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b(board(c.row, c.col));
        const engine::Vec3 landedAt = b.tree().WorldPosition(b.Land(1, c.row, c.col));
        game::specials::BombsAndLightningBalls(b.g().grid, b.g().resolve, b.g().progress, b.g().pendingWin,
                                               b.g().tally, b.g().launcher, b.g().props, b.g().aim,
                                               b.g().services);

        EXPECT_EQ(b.g().resolve.obtainedBubbles.size(), c.taken);
        EXPECT_EQ(b.Occupied(), c.left);
        EXPECT_EQ(b.Falling(), c.fallen);
        EXPECT_EQ(b.Plays(game::kLightningSound), 1);
        ExpectPropConsumed(b, 1);
        const NodeRef effect = ChildNamed(b, "LightningEffect");
        ASSERT_TRUE(b.tree().IsAlive(effect));
        EXPECT_EQ(b.tree().WorldPosition(effect), (engine::Vec3{0.0f, landedAt.y, 0.0f}));

        b.h.Seconds(1.0);
        EXPECT_EQ(b.g().progress.scoreCounter,
                  15 * static_cast<int>(c.taken + static_cast<size_t>(c.fallen)));
    }
}

TEST(Universal, TakesItsNeighboursColoursOrEveryColourAloneAndBurstsOnlyWithAGroup) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int row, col;
        std::vector<int> colours;
        bool bursts;
    };
    const Case cases[] = {
        // At (1,2) it touches red (0,2), the yellow-cyan pair (0,3) and blue (1,3); nothing else.
        {"the colours of what it touches, in the order met",
         {"4 4 1 12 4 4 4 4 4 4 4", "4 0 0 4 4 4 4 4 4 4"},
         1,
         2,
         {1, 2, 3, 4},
         true},
        // The red bubble at (0,2) has only blue neighbours; the universal bubble lands beside it.
        {"one lone red neighbour: it stays red and makes no group",
         {"4 4 1 0 0 0 0 0 4 4 4", "4 4 0 0 0 0 0 0 4 4"},
         0,
         3,
         {1},
         false},
        {"alone under the ceiling it counts as every colour and makes no group",
         {"4 0 0 0 0 0 0 0 0 0 4", "4 0 0 0 0 0 0 0 0 4"},
         0,
         5,
         {1, 2, 3, 4, 5, 6},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board b(c.rows);
        const NodeRef u = b.Land(2, c.row, c.col);
        game::specials::UniversalBall(b.g().grid, b.g().launcher, b.g().props, b.g().aim, b.g().services);
        EXPECT_EQ(b.tree().Get(u)->Get<game::Bubble>()->colourIndex, c.colours);
        EXPECT_EQ(b.Plays(game::kUniversalSound), 1);

        game::resolve::LiquidateConnectedBubbles(b.g().grid, b.g().resolve, b.g().progress, b.g().pendingWin,
                                                 b.g().tally, b.g().launcher, b.g().services, u,
                                                 b.tree().Get(u)->Get<game::Bubble>()->colourIndex);
        if (c.bursts) {
            EXPECT_EQ(b.Plays(game::kBurstSound), 1);
            EXPECT_EQ(b.Plays(game::kThudSound), 0);
        } else {
            EXPECT_TRUE(b.tree().IsAlive(u));
            EXPECT_EQ(b.at(c.row, c.col), u);
            EXPECT_EQ(b.tree().Get(u)->Get<game::Bubble>()->colourIndex, c.colours);
            EXPECT_EQ(b.Plays(game::kThudSound), 1);  // a landing without a burst
            EXPECT_EQ(b.Plays(game::kBurstSound), 0);
        }
        ExpectPropConsumed(b, 2);
    }
}

}  // namespace
