// The launcher's supply: a plain bubble keeps its colour while the board has it, and is redrawn
// from the board's colours once that colour has left; in the scene, at the end of a shot.
#include "game/rules/supply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/rng.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/resolve/elimination.h"
#include "tests/support/game_harness.h"

namespace {

TEST(Supply, APlainBubbleIsRedrawnOnlyWhenItsColourHasLeftTheBoard) {
    struct Case {
        std::vector<int> supply;
        int colour;
        bool redrawn;
    };
    for (const Case& c : {Case{{1, 2, 2, 3}, 2, false}, Case{{1, 2, 2, 3}, 5, true}, Case{{4}, 1, true},
                          Case{{}, 3, false}}) {
        SCOPED_TRACE(c.colour);
        engine::Rng rng, twin;
        rng.Seed(7);
        twin.Seed(7);
        const int now = game::rules::SupplyRecolour(c.supply, c.colour, rng);
        if (!c.redrawn) {
            EXPECT_EQ(now, c.colour);
            // No number is drawn, so the run's later draws are the same as without the check.
            EXPECT_EQ(rng.Range(0, 1000), twin.Range(0, 1000));
            continue;
        }
        EXPECT_NE(std::find(c.supply.begin(), c.supply.end(), now), c.supply.end());
        EXPECT_EQ(now, game::rules::DrawSupplyColour(c.supply, twin));
    }
}

TEST(Supply, AtTheEndOfAShotTheLauncherHoldsOnlyColoursLeftOnTheBoard) {
    testsupport::HarnessOptions o;
    o.layout = testsupport::MakeLayout({"1 2 1 2 1 2 1 2 1 2 1"}, 30);
    o.ints = {{"LevelIndex", 40}};
    testsupport::GameHarness h(o);
    ASSERT_TRUE(h.WaitBoardReady());
    ASSERT_TRUE(h.RunUntil([&] { return !h.gx().launcher.ReadyBubble.IsNull(); }));
    game::GameExplorer& g = h.gx();
    engine::SceneTree& tree = h.tree();
    // Colours that have left the board (as the last yellow and blue of a level do).
    tree.Get(g.launcher.StringBubble)->Get<game::Bubble>()->colourIndex = {5};
    tree.Get(g.launcher.ReadyBubble)->Get<game::Bubble>()->colourIndex = {3};
    g.SetHandling(false);
    g.StartCoroutine(game::resolve::CheckBubbleCount(g.resolve, g.launcher, g.grid, g.services, false));
    for (engine::NodeRef held : {g.launcher.StringBubble, g.launcher.ReadyBubble}) {
        const std::vector<int>& colours = tree.Get(held)->Get<game::Bubble>()->colourIndex;
        ASSERT_EQ(colours.size(), 1u);
        EXPECT_TRUE(colours[0] == 1 || colours[0] == 2) << colours[0];
        EXPECT_EQ(tree.Get(held)->image->sprite,
                  tree.Get(g.scene.BubblePrefab[static_cast<size_t>(colours[0] - 1)])->image->sprite);
    }
    EXPECT_TRUE(g.enabled);
    h.Seconds(0.5);
    EXPECT_EQ(tree.Get(g.launcher.StringBubble)->localScale.x, 1.0f);
}

}  // namespace
