// The launcher swap: the arc's positions, the exchange of the two bubbles, the special bubble
// put back first, the button's guard, and the arc that follows a shot.
#include <gtest/gtest.h>

#include "game/board/launcher.h"
#include "tests/game/aim/aim_fixture.h"

namespace {

using aimtest::AimBoard;
using engine::NodeRef;
using engine::Vec3;

// Positions are local to the parent, and z isn't compared. The node's name goes into the message
// because one test checks several bubbles.
void ExpectAt(const engine::Node& n, float x, float y, float tolerance = 1e-3f) {
    EXPECT_NEAR(n.localPosition.x, x, tolerance) << n.name;
    EXPECT_NEAR(n.localPosition.y, y, tolerance) << n.name;
}

TEST(LauncherSwap, ExchangesTheBubblesAlongTheArcAndHandsBackTheHandlingAfterBoth) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    const NodeRef loaded = g.launcher.StringBubble;
    const NodeRef next = g.launcher.ReadyBubble;
    b.SetColours(loaded, {2});
    b.SetColours(next, {5});
    const int shots = g.launcher.BubbleCount;
    // A copy, not a reference, so the comparison at the end would notice a cell changed by the
    // swap.
    const auto grid = g.grid.BubbleDragonArray;

    ASSERT_TRUE(b.h.Click("ButtonToStartSwappingBubbles"));
    // First frame of the arc: the next bubble jumps to 0 degrees on the circle.
    ExpectAt(b.node(next), 150.0f, 0.0f);
    // Starts at 1 because the click has already run the arc's first frame, as the check above
    // shows.
    int frames = 1;
    // The cap of 60 frames, half a second, keeps a swap that never ends from hanging the test; the
    // duration check below then fails instead.
    while (!g.enabled && frames < 60) {
        // Throughout the swap the loaded bubble waits hidden at the next place, under the overlay.
        EXPECT_FALSE(b.node(loaded).image->enabled);
        ExpectAt(b.node(loaded), 106.07f, -106.07f);
        EXPECT_TRUE(b.node(g.scene.CanvasUI[game::kAimingOverlay]).activeSelf);
        // Frame 16 is 15 steps after 0 degrees, at 3 degrees a step. 150 * cos 45 is 106.066,
        // which is 0.004 from the rounded 106.07, so the default tolerance would be too tight.
        if (frames == 16)
            ExpectAt(b.node(next), 106.07f, 106.07f, 0.01f);  // half way: 45 degrees
        b.h.Frames(1);
        ++frames;
    }
    // A quarter second is 30 frames at 120 a second; the margin accepts counts from 28 to 32.
    EXPECT_NEAR(frames / 120.0, 0.25, 2.5 / 120.0);

    // The two references trade roles while each node keeps its own colour, so 5 is now loaded and
    // 2 waits.
    EXPECT_EQ(g.launcher.StringBubble, next);
    EXPECT_EQ(g.launcher.ReadyBubble, loaded);
    EXPECT_EQ(*g.ColoursOf(g.launcher.StringBubble), std::vector<int>{5});
    EXPECT_EQ(*g.ColoursOf(g.launcher.ReadyBubble), std::vector<int>{2});
    EXPECT_EQ(b.node(next).localPosition, (Vec3{0.0f, 150.0f, 0.0f}));  // exactly the loaded place
    ExpectAt(b.node(loaded), 106.07f, -106.07f);
    EXPECT_TRUE(b.node(loaded).image->enabled);
    EXPECT_FALSE(b.node(g.scene.CanvasUI[game::kAimingOverlay]).activeSelf);
    EXPECT_EQ(b.node(g.scene.AS[game::kClickSound]).audio->playCount, 1);
    EXPECT_EQ(g.launcher.BubbleCount, shots);
    EXPECT_EQ(g.progress.scoreCounter, 0);
    EXPECT_EQ(g.grid.BubbleDragonArray, grid);
}

TEST(LauncherSwap, PutsBackThePlainBubbleUnderASpecialOneThenSwaps) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    b.SetColours(g.launcher.StringBubble, {4});
    b.SetColours(g.launcher.ReadyBubble, {1});
    const NodeRef next = g.launcher.ReadyBubble;
    g.props.indexSpecial[1] = 2;
    b.LoadSpecial(1);
    // Read after LoadSpecial, which puts another node in StringBubble.
    const NodeRef special = g.launcher.StringBubble;

    ASSERT_TRUE(b.h.Click("ButtonToStartSwappingBubbles"));
    // Checked before any further frames run: the special is already gone while the arc is still
    // under way.
    EXPECT_FALSE(b.tree().IsAlive(special));
    EXPECT_EQ(g.launcher.specialIndex, -1);
    EXPECT_EQ(g.launcher.recordedColors, -1);
    ASSERT_TRUE(b.h.RunUntil([&] { return g.enabled; }, 1.0));

    EXPECT_EQ(g.launcher.StringBubble, next);
    // The 4 was set before the special covered that bubble, so it must survive both the loading
    // and the swap.
    EXPECT_EQ(*g.ColoursOf(g.launcher.ReadyBubble), std::vector<int>{4});
    EXPECT_EQ(b.node(g.launcher.ReadyBubble).name, "Bubble4");
    ExpectAt(b.node(g.launcher.ReadyBubble), 106.07f, -106.07f);
    EXPECT_EQ(g.props.indexSpecial[1], 2);  // the prop is not spent
}

TEST(LauncherSwap, TheButtonDoesNothingWhileTheHandlingIsOff) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    const NodeRef loaded = g.launcher.StringBubble;
    const NodeRef next = g.launcher.ReadyBubble;
    g.SetHandling(false);  // as from a shot's release to its end

    // True only says that the click reached the button; the checks below show that no swap
    // followed.
    ASSERT_TRUE(b.h.Click("ButtonToStartSwappingBubbles"));
    // Twice the length of a swap, so one started by mistake would have finished and moved the
    // bubbles.
    b.h.Seconds(0.5);
    EXPECT_EQ(g.launcher.StringBubble, loaded);
    EXPECT_EQ(g.launcher.ReadyBubble, next);
    ExpectAt(b.node(loaded), 0.0f, 150.0f);
    ExpectAt(b.node(next), 106.07f, -106.07f);
    EXPECT_TRUE(b.node(loaded).image->enabled);
    EXPECT_FALSE(b.node(g.scene.CanvasUI[game::kAimingOverlay]).activeSelf);
    EXPECT_EQ(b.node(g.scene.AS[game::kClickSound]).audio->playCount, 0);
    // A finished swap turns the handling on, so this too would reveal one.
    EXPECT_FALSE(g.enabled);
}

TEST(LauncherSwap, TheArcAfterAShotLoadsTheNextBubbleAndGrowsANewOne) {
    AimBoard b;
    game::GameExplorer& g = b.g();
    const NodeRef next = g.launcher.ReadyBubble;
    // Run directly, without a shot, so the arc is timed on its own.
    g.StartCoroutine(game::board::MoveInCircularArc(g.launcher, g.grid, g.services, true));

    int frames = 0;
    while (g.launcher.StringBubble != next && frames < 60) {
        b.h.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 120.0, 0.25, 1.5 / 120.0);
    EXPECT_EQ(b.node(next).localPosition, (Vec3{0.0f, 150.0f, 0.0f}));
    // An assertion, since the growth checks below mean nothing if the old bubble is still in this
    // place.
    ASSERT_NE(g.launcher.ReadyBubble, next);
    const NodeRef grown = g.launcher.ReadyBubble;
    ExpectAt(b.node(grown), 106.07f, -106.07f);
    EXPECT_LT(b.node(grown).localScale.x, 0.05f);

    // Growth also takes about 30 frames: 15 bring the scale to about half, and 17 more pass the
    // end, where it must stop at exactly 1.
    b.h.Frames(15);
    EXPECT_NEAR(b.node(grown).localScale.x, 0.5f, 0.05f);
    b.h.Frames(17);
    EXPECT_EQ(b.node(grown).localScale.x, 1.0f);
}

}  // namespace
