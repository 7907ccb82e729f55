// The same-colour group search: who joins, the two-colour rule, falling bubbles and the order
// in which the group is found.
#include "game/resolve/group_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "game/board/board_cells.h"
#include "game/board/bubble.h"
#include "game/board/grid.h"
#include "tests/support/game_harness.h"

namespace {

using engine::NodeRef;
using testsupport::GameHarness;
using testsupport::HarnessOptions;
using testsupport::MakeLayout;

/// A harness on a hand-made board, stepped until the board is ready.
struct Board {
    explicit Board(const std::vector<std::string>& rows) : h(Options(rows)) {
        EXPECT_TRUE(h.WaitBoardReady());
    }

    static HarnessOptions Options(const std::vector<std::string>& rows) {
        HarnessOptions o;
        o.layout = MakeLayout(rows, 20);
        o.ints = {{"LevelIndex", 40}};  // past the tutorial levels
        return o;
    }

    NodeRef at(int row, int col) {
        return h.gx().grid.BubbleDragonArray[static_cast<size_t>(row)][static_cast<size_t>(col)];
    }

    /// The search from the bubble at (row, col) with the target set `target`.
    bool Search(int row, int col, const std::vector<int>& target) {
        return game::resolve::CheckBubbleGroupForElimination(h.gx().resolve, h.gx().grid, h.gx().services,
                                                             at(row, col), target);
    }
    const std::vector<NodeRef>& found() { return h.gx().resolve.obtainedBubbles; }

    GameHarness h;
};

/// Gives the bubble at (row, col) other colours, in its record and in the board value alike.
void Recolour(Board& b, int row, int col, const std::vector<int>& colours) {
    b.h.tree().Get(b.at(row, col))->Get<game::Bubble>()->colourIndex = colours;
    game::rules::Colours set;
    for (const int c : colours) set.Add(c);
    b.h.gx().grid.board.Recolour({row, col}, set);
}

TEST(GroupSearch, ThreeConnectedOfOneColourAreAGroupTwoAreNot) {
    Board three({"1 1 1 4 4 4 4 4 4 4 4", "4 4 4 4 4 4 4 4 4 4"});
    EXPECT_TRUE(three.Search(0, 0, {1}));
    EXPECT_EQ(three.found().size(), 3u);

    Board two({"1 1 4 4 4 4 4 4 4 4 4", "4 4 4 4 4 4 4 4 4 4"});
    EXPECT_FALSE(two.Search(0, 0, {1}));
    EXPECT_EQ(two.found(), (std::vector<NodeRef>{two.at(0, 0), two.at(0, 1)}));
}

TEST(GroupSearch, ATwoColourBubbleJoinsButTheSearchDoesNotFollowItsOtherColour) {
    // Red at (0,0), the red-yellow pair {1, 2} at (0,1), yellow at (0,2) and (0,3).
    Board b({"1 7 2 2 4 4 4 4 4 4 4"});
    EXPECT_FALSE(b.Search(0, 0, {1}));
    EXPECT_EQ(b.found(), (std::vector<NodeRef>{b.at(0, 0), b.at(0, 1)}));

    // The yellow-cyan pair {2, 3} counts in a yellow group and in a cyan group.
    Board pair({"2 2 12 3 3 4 4 4 4 4 4"});
    EXPECT_TRUE(pair.Search(0, 0, {2}));
    EXPECT_EQ(pair.found(), (std::vector<NodeRef>{pair.at(0, 0), pair.at(0, 1), pair.at(0, 2)}));
    EXPECT_TRUE(pair.Search(0, 4, {3}));
    EXPECT_EQ(pair.found(), (std::vector<NodeRef>{pair.at(0, 3), pair.at(0, 2), pair.at(0, 4)}));
}

TEST(GroupSearch, ABubbleThrownOffTheGridIsNoNeighbour) {
    Board b({"1 1 1 1 4 4 4 4 4 4 4"});
    game::board::ClearGridCell(b.h.gx().grid, 0, 1);  // as a falling bubble: its node is still in the scene
    EXPECT_FALSE(b.Search(0, 0, {1}));
    EXPECT_EQ(b.found(), (std::vector<NodeRef>{b.at(0, 0)}));
}

TEST(GroupSearch, NoMatchLeavesTheListEmptyOrWithTheStartBubbleOnly) {
    Board b({"1 4 4 4 4 4 4 4 4 4 4", "4 4 4 4 4 4 4 4 4 4"});
    b.h.gx().resolve.obtainedBubbles = {b.at(1, 1)};  // a previous result is dropped
    EXPECT_FALSE(b.Search(0, 0, {5}));
    EXPECT_TRUE(b.found().empty());

    EXPECT_FALSE(b.Search(0, 0, {1, 6}));
    EXPECT_EQ(b.found(), (std::vector<NodeRef>{b.at(0, 0)}));

    // An empty colour set never matches; a code outside 1..6 matches only itself.
    Recolour(b, 0, 1, {});
    Recolour(b, 0, 2, {36});
    EXPECT_FALSE(b.Search(0, 0, {}));
    EXPECT_TRUE(b.found().empty());
    EXPECT_FALSE(b.Search(0, 1, {36}));
    EXPECT_EQ(b.found(), (std::vector<NodeRef>{b.at(0, 2)}));
}

TEST(GroupSearch, TheStartObjectOnlyLendsItsPosition) {
    Board b({"4 1 1 1 4 4 4 4 4 4 4", "4 4 4 4 4 4 4 4 4 4"});
    game::GameExplorer& g = b.h.gx();
    engine::SceneTree& tree = b.h.tree();
    const NodeRef marker = tree.Create("SimulatedBall", g.scene.Checkerboard);
    tree.Get(marker)->localPosition = game::board::CalculateBubblePosition(g.grid, 0, 2);
    EXPECT_TRUE(game::resolve::CheckBubbleGroupForElimination(g.resolve, g.grid, g.services, marker, {1}));
    EXPECT_EQ(b.found(), (std::vector<NodeRef>{b.at(0, 1), b.at(0, 2), b.at(0, 3)}));
}

TEST(GroupSearch, TheGroupIsListedDepthFirstInQueryOrder) {
    // (1,0) touches (0,0) and (0,1). Depth first from (0,0) reaches (0,2) through (0,1) before it
    // comes back to (1,0); a breadth-first search would list (1,0) third.
    Board b({"1 1 1 4 4 4 4 4 4 4 4", "1 4 4 4 4 4 4 4 4 4"});
    EXPECT_TRUE(b.Search(0, 0, {1}));
    EXPECT_EQ(b.found(), (std::vector<NodeRef>{b.at(0, 0), b.at(0, 1), b.at(0, 2), b.at(1, 0)}));
}

}  // namespace
