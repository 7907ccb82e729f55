// A game played on the rules alone, replayed through the real game scene with the same seed and the
// same taps at the frames the game names: the same bubbles on the launcher, the same grid after
// every shot, and the same score, stars and end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/data/bubble_layout_data.h"
#include "game/rules/game.h"
#include "tests/support/catalogue_layout.h"
#include "tests/support/game_harness.h"
#include "tests/support/rules_grid_text.h"

namespace {

using game::rules::Board;
using game::rules::Game;

using testsupport::GridText;

// A null set gives an empty string, so it matches a rules bubble whose colour count is 0. Digits
// are joined in their stored order without a separator: {1, 2} gives "12" and {2, 1} gives "21",
// which do not match.
std::string ColoursText(const std::vector<int>* set) {
    std::string s;
    if (set)
        for (const int c : *set) s += std::to_string(c);
    return s;
}

// Reads only the first colours.count entries of values, so what the rest of the array holds never
// reaches the comparison.
std::string ColoursText(const game::rules::LauncherBubble& b) {
    std::string s;
    for (int i = 0; i < b.colours.count; ++i) s += std::to_string(b.colours.values[static_cast<size_t>(i)]);
    return s;
}

// One game to replay. The seed feeds the scene and the rules alike, and seed + 1 feeds the test's
// choices; swaps also turns on the presses of the prop slots.
struct ReplayCase {
    std::shared_ptr<game::LevelLayoutOverride> layout;
    uint64_t seed;
    bool swaps;
};

// Drives the scene and the rules in lockstep. The rules name the frame of each input, and the
// scene is run up to the frame before it, because the click or tap takes a frame of its own. An
// ASSERT leaves only this function, so callers must look at HasFailure before going on.
void Replay(const ReplayCase& run) {
    testsupport::HarnessOptions options;
    options.layout = run.layout;
    options.ints = {{"LevelIndex", 40}};
    // One of each prop, its guidance seen: a slot's press loads it.
    for (int k = 0; k < 4; ++k) {
        options.ints.emplace_back("IndexSpecial_" + std::to_string(k), 1);
        options.ints.emplace_back("vs_" + std::to_string(k), 1);
    }
    options.seed = run.seed;
    testsupport::GameHarness h(options);
    ASSERT_TRUE(h.WaitBoardReady());
    // Must grow by one with every scene frame, those taken by Click and Tap included; one missed
    // increment shifts all later inputs against the frames that g names.
    int frame = 0;  // the board's ready frame
    game::GameExplorer& gx = h.gx();
    engine::SceneTree& tree = h.tree();

    Game g(Board::FromLayout(run.layout->view()), run.layout->shots, run.seed);
    // The test's own choices come from a separate generator, so drawing a pointer or a delay takes
    // nothing from the sequence that g was seeded with.
    engine::Rng pick(run.seed + 1);
    game::rules::ShotResult result;
    for (int step = 0; step < 400 && !g.over() && !::testing::Test::HasFailure(); ++step) {
        const std::string where = "step " + std::to_string(step);
        ASSERT_EQ(ColoursText(gx.ColoursOf(gx.launcher.StringBubble)), ColoursText(g.loaded())) << where;
        ASSERT_EQ(ColoursText(gx.ColoursOf(gx.launcher.ReadyBubble)), ColoursText(g.next())) << where;
        ASSERT_EQ(GridText(gx.grid.board), GridText(g.board())) << where;
        if (g.OfferPending()) {
            // The scene offers more shots once and waits: close the offer.
            for (int f = 0; f < 600 && !tree.Get(gx.scene.CanvasUI[game::kMoreShotsPanel])->activeSelf; ++f) {
                h.Frames(1);
                ++frame;
            }
            ASSERT_TRUE(h.Click("NoBallsAddedAndClosed")) << where;
            ++frame;
            // Receives the frame in which the click ran, as frame has already been counted up for
            // it.
            g.CloseOffer(frame);
            continue;
        }
        const int delay = pick.Range(0, 4);
        if (run.swaps && pick.Value() < 0.1f) {
            // A prop slot still holding its prop: the loaded bubble becomes that special one.
            const int slot = pick.Range(0, 4);
            // An empty slot, or a loaded bubble that is already special, falls through to the swap
            // or the shot below with the same delay.
            if (gx.props.indexSpecial[static_cast<size_t>(slot)] > 0 &&
                g.loaded().special == game::rules::Special::None) {
                // Stops one frame short for the click: with an earliest release at frame 200 and a
                // delay of 2, the loop ends at 201 and the click runs as frame 202.
                while (frame < g.EarliestReleaseFrame() - 1 + delay) {
                    h.Frames(1);
                    ++frame;
                }
                ASSERT_TRUE(h.Click("SpecialBubbleButton", std::to_string(slot))) << where;
                ++frame;
                // The slot number is cast straight to Special, so the enum's values must keep the
                // order of the slots.
                g.LoadSpecial(static_cast<game::rules::Special>(slot));
                // Here the scene sets the time: the test waits until the aim is back and hands
                // that frame to the game, whereas after a swap or a shot the game's own frame is
                // checked.
                for (int f = 0; f < 600 && !gx.enabled; ++f) {
                    h.Frames(1);
                    ++frame;
                }
                g.AimBackAt(frame);
                continue;
            }
        }
        if (run.swaps && pick.Value() < 0.15f) {
            ASSERT_TRUE(g.Swap(delay));
            while (frame < g.SwapFrame() - 1) {
                h.Frames(1);
                ++frame;
            }
            ASSERT_TRUE(h.Click("ButtonToStartSwappingBubbles")) << where;
            ++frame;
            // Checks the aim's return to the frame: if the earliest release is 100, the aim must
            // be off up to frame 98 and on at 99.
            while (frame < g.EarliestReleaseFrame() - 1) {
                ASSERT_FALSE(gx.enabled) << where << ": the aim is back before the game says";
                h.Frames(1);
                ++frame;
            }
            ASSERT_TRUE(gx.enabled) << where << ": the aim is not back when the game says";
            continue;
        }
        const engine::Vec2 px{pick.Range(0.0f, 1242.0f), pick.Range(250.0f, 1500.0f)};
        const engine::Vec3 world = gx.Context().camera.ScreenToWorld(px);
        // For a refused shot no input goes to the scene and no frame runs, but the step still
        // counts towards the 400.
        if (!g.Shoot(world, result, delay))
            continue;
        while (frame < g.ReleaseFrame() - 1) {
            h.Frames(1);
            ++frame;
        }
        ASSERT_TRUE(gx.enabled) << where << ": the aim is off in the frame before the release";
        const int before = gx.launcher.BubbleCount;
        h.Tap(px);
        ++frame;
        ASSERT_EQ(gx.launcher.BubbleCount, before - 1) << where << ": the tap did not shoot";
        // Until the game's next release, or the end.
        if (g.over())
            break;
        while (frame < g.EarliestReleaseFrame() - 1) {
            h.Frames(1);
            ++frame;
        }
        ASSERT_TRUE(g.OfferPending() || gx.enabled) << where << ": the aim is not back when the game says";
    }
    // Every count and glide ends.
    h.Seconds(1.5);
    EXPECT_EQ(GridText(gx.grid.board), GridText(g.board()));
    EXPECT_EQ(gx.progress.scoreCounter, g.score());
    EXPECT_EQ(gx.progress.levelStarCount, g.stars());
    EXPECT_EQ(gx.launcher.BubbleCount, g.shotsLeft());
}

TEST(GameReplay, GamesOnTheRulesReplayThroughTheScene) {
    const ReplayCase runs[] = {
        {testsupport::CatalogueLayout(648, 60), 1, false},
        {testsupport::CatalogueLayout(40, 60), 2, true},
        {testsupport::CatalogueLayout(100, 60), 3, false},
        {testsupport::CatalogueLayout(7, 40), 4, true},
        {testsupport::CatalogueLayout(1500, 60), 5, true},
        {testsupport::CatalogueLayout(2160, 60), 6, false},
        // Small boards that random shots clear: wins, with and without the full bar.
        {testsupport::MakeLayout({"1 1 2 2 1 1", "1 2 2 1 1"}, 40), 7, true},
        {testsupport::MakeLayout({"3 3 3 3", "3 3 4"}, 20), 8, false},
        {testsupport::MakeLayout({"1 2 3 4 5 6 1 2 3 4 5", "6 5 4 3 2 1 6 5 4 3"}, 60), 9, true},
    };
    // Stops at the first failing case, since Replay returns normally even after a failed ASSERT.
    for (const ReplayCase& run : runs) {
        Replay(run);
        if (HasFailure())
            break;
    }
}

// Sixteen seeds on one board of 25 bubbles with 30 shots.
TEST(GameReplay, SmallBoardsPlayedToTheirEndReplayThroughTheScene) {
    for (uint64_t seed = 20; seed < 36 && !HasFailure(); ++seed) {
        Replay({testsupport::MakeLayout({"1 1 2 2 3 3 1 1 2 2 3", "3 3 1 1 2 2 3 3 1 1", "2 2 3 3"}, 30),
                seed, true});
    }
}

}  // namespace
