// The hint in the game scene: bought with coins, it shows the planner's aim for the loaded bubble as
// a ghost line, the shot aimed along it lands on the hinted cell, and a hint asked for during a
// shot waits for the aim to come back.
#include "game/bot/hint.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_tree.h"
#include "game/scenes/hint_guide.h"
#include "tests/support/game_harness.h"

namespace {

using game::scenes::kHintPrice;

testsupport::HarnessOptions Level40(int coins) {
    testsupport::HarnessOptions o;
    o.level = 40;
    o.ints = {{"LevelIndex", 40}, {"GoldCounter", coins}};
    return o;
}

/// The hint the planner gives for the scene's position now (the loaded bubble is plain here).
game::bot::Hint PlannersHint(game::GameExplorer& gx) {
    game::rules::LauncherBubble loaded, next;
    for (const int c : *gx.ColoursOf(gx.launcher.StringBubble)) loaded.colours.Add(c);
    for (const int c : *gx.ColoursOf(gx.launcher.ReadyBubble)) next.colours.Add(c);
    return game::bot::PlanHint(game::rules::Game(gx.grid.board, loaded, next, gx.launcher.BubbleCount, 1));
}

TEST(Hint, ShowsThePlannersAimAndTheShotAlongItLandsOnTheHintedCell) {
    testsupport::GameHarness h(Level40(250));
    ASSERT_TRUE(h.WaitBoardReady());
    const game::bot::Hint expected = PlannersHint(h.gx());
    ASSERT_TRUE(h.Click("ShowHint"));
    h.Frames(1);
    nlohmann::json dump = h.Dump();
    ASSERT_EQ(dump["hint"]["state"], "shown");
    EXPECT_EQ(dump["hint"]["price"], kHintPrice);
    EXPECT_EQ(dump["hint"]["degrees"], expected.degrees);
    ASSERT_TRUE(expected.landing.valid());
    EXPECT_EQ(dump["hint"]["landing"], nlohmann::json::array({expected.landing.row, expected.landing.col}));
    EXPECT_GT(dump["hint"]["dots"], 3);
    EXPECT_EQ(dump["goldCounter"], 250 - kHintPrice);
    EXPECT_EQ(h.store().GetInt("GoldCounter", 0), 250 - kHintPrice);
    EXPECT_EQ(dump["BubbleCount"], 15);  // it shot nothing
    EXPECT_TRUE(dump["handling"]);

    // A second press while it shows buys nothing more.
    ASSERT_TRUE(h.Click("ShowHint"));
    EXPECT_EQ(h.gx().progress.goldCounter, 250 - kHintPrice);

    // The player shoots along the hint: the ghost line goes, and the bubble lands where it said
    // (the same cells filled as the rules' shot gives).
    game::rules::LauncherBubble loaded, next;
    for (const int c : *h.gx().ColoursOf(h.gx().launcher.StringBubble)) loaded.colours.Add(c);
    for (const int c : *h.gx().ColoursOf(h.gx().launcher.ReadyBubble)) next.colours.Add(c);
    game::rules::Game rulesGame(h.gx().grid.board, loaded, next, 15, 1);
    game::rules::ShotResult result;
    ASSERT_TRUE(rulesGame.Shoot(expected.target, result));
    EXPECT_EQ(result.landed, expected.landing);

    h.Press(h.ScreenOf(expected.target));
    h.Release();
    h.Frames(1);
    EXPECT_EQ(h.Dump()["hint"]["state"], "none");
    EXPECT_EQ(h.Dump()["hint"]["dots"], 0);
    ASSERT_TRUE(h.RunUntil([&] { return h.gx().enabled; }));
    const game::rules::Board scene = h.gx().grid.board;
    const game::rules::Board& rules = rulesGame.board();
    ASSERT_EQ(scene.rowCount(), rules.rowCount());
    for (int r = 0; r < rules.rowCount(); ++r) {
        for (int c = 0; c <= game::rules::LastColumn(r); ++c) {
            EXPECT_EQ(scene.rows[static_cast<size_t>(r)][static_cast<size_t>(c)].filled,
                      rules.rows[static_cast<size_t>(r)][static_cast<size_t>(c)].filled)
                << "row " << r << ", column " << c;
        }
    }
}

TEST(Hint, WithoutTheCoinsShowsTheCoinsNoticeAndNothingElse) {
    testsupport::GameHarness h(Level40(kHintPrice - 1));
    ASSERT_TRUE(h.WaitBoardReady());
    ASSERT_TRUE(h.Click("ShowHint"));
    h.Frames(2);
    const nlohmann::json dump = h.Dump();
    EXPECT_EQ(dump["hint"]["state"], "none");
    EXPECT_EQ(dump["hint"]["dots"], 0);
    EXPECT_EQ(dump["goldCounter"], kHintPrice - 1);
    EXPECT_TRUE(dump["coroutineRunning"]);  // the coins notice
}

TEST(Hint, AskedDuringTheFlightWaitsForTheNextAimAndIsPaidThen) {
    testsupport::GameHarness h(Level40(kHintPrice));
    ASSERT_TRUE(h.WaitBoardReady());
    h.Tap(h.ScreenOf(h.tree().WorldPosition(h.gx().launcher.StringBubble) + engine::Vec3{0.0f, 3.0f, 0.0f}));
    h.Frames(2);
    ASSERT_FALSE(h.gx().enabled);  // the shot is on its way
    ASSERT_TRUE(h.Click("ShowHint"));
    h.Frames(5);
    EXPECT_EQ(h.Dump()["hint"]["state"], "waiting");
    EXPECT_EQ(h.gx().progress.goldCounter, kHintPrice);  // nothing is paid before it shows

    ASSERT_TRUE(h.RunUntil([&] { return h.Dump()["hint"]["state"] == "shown"; }));
    EXPECT_TRUE(h.gx().enabled);
    EXPECT_EQ(h.gx().progress.goldCounter, 0);
    EXPECT_EQ(h.Dump()["hint"]["degrees"], PlannersHint(h.gx()).degrees);  // for the bubble loaded now
}

}  // namespace
