// The pause: the level's time stops under the pause panel and comes back, the call the windowed
// programs make, the question before a level in progress is left, and the tutorial once a run.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "game/frontend/loading.h"
#include "game/scenes/scene_registry.h"
#include "tests/support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

// Drives a level through GameHarness as a player would, with presses and clicks on named buttons,
// then reads the result from gx(), the scene tree, the store and the time scale. Most tests start
// from Small(), whose two-row board and 30 bubbles are the same each time, and wait for the board
// before acting. While a shot is in flight gx().enabled is false, so a test that goes on playing
// after ShootUp must first run until it is true again.
HarnessOptions Small(int level = 40) {
    HarnessOptions o;
    o.layout = testsupport::MakeLayout({"1 2 3 4 1 2 3 4 1 2 3", "2 3 4 1 2 3 4 1 2 3"}, 30);
    o.ints = {{"LevelIndex", level}};
    return o;
}

bool Shown(GameHarness& h, engine::NodeRef n) {
    return h.tree().Get(n)->activeSelf;
}

/// Fires the loaded bubble straight up and steps until it is in flight.
void ShootUp(GameHarness& h) {
    // The aim point is three world units above the loaded bubble at the same x, which makes the
    // shot vertical. The press is held for two frames before the release fires it.
    const engine::Vec3 launcher = h.tree().WorldPosition(h.gx().launcher.StringBubble);
    h.Press(h.ScreenOf({launcher.x, launcher.y + 3.0f, 0.0f}));
    h.Frames(2);
    h.Release();
    h.Frames(3);
}

TEST(Pause, TimeStopsForTheLevelAndTheShotFinishesAfterResume) {
    GameHarness h(Small());
    ASSERT_TRUE(h.WaitBoardReady());
    ShootUp(h);
    const engine::NodeRef shot = h.gx().aim.FlyingBubble;
    // Proves the shot is still under way; had it already landed, the position check below would
    // pass without testing the pause.
    ASSERT_FALSE(h.gx().enabled);
    const engine::Vec3 before = h.tree().WorldPosition(shot);

    // A window losing focus mid-shot: the call the windowed programs make.
    ASSERT_TRUE(game::scenes::PausePlay(h.loop()));
    EXPECT_TRUE(h.Dump()["paused"]);
    EXPECT_TRUE(Shown(h, h.gx().scene.CanvasUI[game::kSettingsPanel]));
    h.Seconds(3.0);
    // Compared exactly, with no tolerance: three seconds of frames under the pause may not move
    // the bubble at all.
    EXPECT_EQ(h.tree().WorldPosition(shot), before);
    EXPECT_FALSE(h.gx().enabled);
    EXPECT_TRUE(game::scenes::PausePlay(h.loop()));  // a second call changes nothing

    ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Close"));
    EXPECT_FALSE(h.Dump()["paused"]);
    EXPECT_FALSE(Shown(h, h.gx().scene.CanvasUI[game::kSettingsPanel]));
    ASSERT_TRUE(h.RunUntil([&] { return h.gx().enabled; }, 5.0));
    // Of the 30 bubbles one was fired, so 29 are left: the pause neither lost the shot nor spent
    // another.
    EXPECT_EQ(h.gx().launcher.BubbleCount, 29);
}

TEST(Pause, TheGearPausesBetweenShotsAndASwitchUnderThePauseTakesItsPlaceAtOnce) {
    GameHarness h(Small());
    ASSERT_TRUE(h.WaitBoardReady());
    ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
    EXPECT_TRUE(h.gx().pauseMenu.paused);
    EXPECT_EQ(h.loop().context().time.timeScale, 0.0f);
    ASSERT_TRUE(h.Click("OFForON", "2"));
    // No frame has run since the click and the time scale is 0, so a slide timed by game time
    // would still be at its start here.
    EXPECT_EQ(h.tree().Get(h.gx().scene.buttonFALSE[2])->localPosition, game::Loading::positions[0]);
    EXPECT_EQ(h.store().GetInt("state_2", 0), 1);
    ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Close"));
    EXPECT_TRUE(h.gx().enabled);
    EXPECT_EQ(h.loop().context().time.timeScale, 1.0f);
}

TEST(Pause, RefusedOutsideALevelInPlay) {
    {
        SCOPED_TRACE("title scene");
        HarnessOptions o;
        o.scene = 0;
        GameHarness h(o);
        EXPECT_FALSE(game::scenes::PausePlay(h.loop()));
    }
    {
        SCOPED_TRACE("a panel waits for an answer");
        GameHarness h(Small());
        ASSERT_TRUE(h.WaitBoardReady());
        ASSERT_TRUE(h.Click("StoreOpenOrCLose", "Store"));
        EXPECT_FALSE(game::scenes::PausePlay(h.loop()));
        EXPECT_FALSE(h.gx().pauseMenu.paused);
    }
    {
        SCOPED_TRACE("the pause after a win");
        GameHarness h(Small());
        ASSERT_TRUE(h.WaitBoardReady());
        // Set by hand, which reaches the state after a win without playing the board out.
        h.gx().pendingWin.active = true;
        EXPECT_FALSE(game::scenes::PausePlay(h.loop()));
    }
}

TEST(Pause, LeavingALevelInProgressAsksFirst) {
    struct Case {
        const char* from;  ///< "top bar" or "pause panel"
        bool retry;
        bool yes;
    };
    // Four of the eight combinations, chosen so that every pairing of two fields occurs: each
    // origin meets both buttons and both answers, and each button meets both answers.
    for (const Case c : {Case{"top bar", true, false}, Case{"top bar", false, true},
                         Case{"pause panel", true, true}, Case{"pause panel", false, false}}) {
        SCOPED_TRACE(std::string(c.from) + (c.retry ? " retry" : " map") + (c.yes ? " yes" : " no"));
        GameHarness h(Small());
        ASSERT_TRUE(h.WaitBoardReady());
        ShootUp(h);
        ASSERT_TRUE(h.RunUntil([&] { return h.gx().enabled; }, 5.0));
        const bool panel = std::string(c.from) == "pause panel";
        if (panel) {
            ASSERT_TRUE(h.Click("ToggleSettingsPanel", "Open"));
        }
        const std::string button = panel ? (c.retry ? "SettingsPanel/Box/Retry" : "SettingsPanel/Box/Map")
                                         : (c.retry ? "TopBar/Retry" : "TopBar/Back");
        // Taken before the click, so that an unchanged count shows the question came up without
        // any scene being loaded.
        const int loads = h.loop().scenes().loadCount();
        ASSERT_TRUE(h.Click(c.retry ? "ReloadScene" : "LoadLastScene", button));
        EXPECT_EQ(h.loop().scenes().loadCount(), loads);
        ASSERT_TRUE(Shown(h, h.gx().pauseMenu.question));
        EXPECT_TRUE(h.gx().pauseMenu.paused);  // the question stops play too

        ASSERT_TRUE(h.Click("AnswerLeave", c.yes ? "Yes" : "Close"));
        if (c.yes) {
            EXPECT_EQ(h.scene(), c.retry ? 1 : 2);
            EXPECT_EQ(h.loop().context().time.timeScale, 1.0f);
            // The scene loaded after Yes must not inherit the pause: a zero time scale or frozen
            // tasks would leave it standing still.
            EXPECT_FALSE(h.loop().tree().tasks().frozen());
            continue;
        }
        EXPECT_EQ(h.loop().scenes().loadCount(), loads);
        EXPECT_FALSE(Shown(h, h.gx().pauseMenu.question));
        // No goes back where the question came from: the pause panel, or play.
        EXPECT_EQ(h.gx().pauseMenu.paused, panel);
        EXPECT_EQ(Shown(h, h.gx().scene.CanvasUI[game::kSettingsPanel]), panel);
        EXPECT_EQ(h.gx().enabled, !panel);
    }
}

TEST(Pause, ATutorialIsShownOnceARun) {
    GameHarness h(Small(1));
    ASSERT_TRUE(h.WaitBoardReady());
    ASSERT_TRUE(Shown(h, h.gx().scene.CanvasUI[game::kTutorialPanel]));
    ASSERT_TRUE(h.Click("DisableBootScreen"));
    // No shot has been fired, so the retry reloads at once and no question has to be answered.
    ASSERT_TRUE(h.Click("ReloadScene", "TopBar/Retry"));
    h.Frames(1);
    ASSERT_TRUE(h.WaitBoardReady());
    EXPECT_FALSE(Shown(h, h.gx().scene.CanvasUI[game::kTutorialPanel]));
    EXPECT_TRUE(h.gx().enabled);
}

}  // namespace
