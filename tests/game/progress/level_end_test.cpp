// The end of a level: the win recorded and the next scene two real seconds later, chosen levels,
// the last level, the retry and the way back, the more-shots offer with its reminder, and the
// tutorial screen.
#include "game/progress/level_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/memory_store.h"
#include "game/frontend/loading.h"
#include "game/resolve/elimination.h"
#include "tests/support/board_checks.h"
#include "tests/support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

/// A memory store that counts its flushes.
class CountingStore : public engine::MemoryStore {
public:
    using engine::MemoryStore::MemoryStore;
    // Counts instead of passing the call on, so a test can require an exact number of flushes.
    void Flush() override { ++flushes; }
    int flushes = 0;
};

// Two short rows and 30 shots, with the store filled from `ints`. A `level` of 0 means that no
// level was chosen, so the game plays the one in order.
HarnessOptions Small(std::vector<std::pair<std::string, int>> ints, int level = 0) {
    HarnessOptions o;
    o.layout = testsupport::MakeLayout({"1 2 3 4 1 2 3 4 1 2 3", "2 3 4 1 2 3 4 1 2 3"}, 30);
    o.ints = std::move(ints);
    o.level = level;
    return o;
}

/// The game scene's level label.
std::string LevelLabel(GameHarness& h) {
    // Dumps the scene current at the time of the call, so the same helper reads the next level's
    // label after a load.
    return h.Dump()["tMP_Texts"][6];
}

using testsupport::ClearBoardAndEndShot;

TEST(LevelEnd, AWinInOrderIsRecordedAndTheNextLevelFollowsTwoRealSecondsLater) {
    GameHarness h(Small({{"StarTotal", 6}}));
    ASSERT_TRUE(h.WaitBoardReady());
    // Starts from a copy of the entries the scene was loaded with, so the swap changes nothing but
    // the counting. The checks up to the next scene read this store directly.
    CountingStore store(h.store().Entries());
    h.loop().SetStore(&store);
    // Scaled time runs at half speed: the pause must not stretch with it.
    h.loop().context().time.timeScale = 0.5f;
    game::GameExplorer& g = h.gx();
    // Sets up a level that won two stars on top of the stored 6. The store still holds 6 here, so
    // reading 8 later proves that the win wrote it.
    g.progress.starTotal = 8;
    g.progress.levelStarCount = 2;
    const int loads = h.loop().scenes().loadCount();

    // The coroutine runs up to its first wait inside this call. The checks that follow advance no
    // frame, so they require the whole record to be written before the pause begins.
    g.StartCoroutine(game::progress::LoadNextSceneWithDelay(g.progress, g.pendingWin, g.tally, g.services));
    EXPECT_EQ(store.GetInt("StarTotal", -1), 8);
    ASSERT_TRUE(game::Loading::levelPassed.has_value());
    EXPECT_TRUE((*game::Loading::levelPassed)[1]);
    EXPECT_EQ((*game::Loading::additionalIntArray)[1], 2);
    const std::vector<bool> passed = game::Loading::DecodeLevelPassed(store.GetString("LevelPassed"));
    const std::vector<int> stars = game::Loading::DecodeAdditionalInt(store.GetString("AdditionalIntData"));
    // Levels are stored at their own number: 2161 entries give the last level, 2160, its place at
    // index 2160.
    ASSERT_EQ(passed.size(), 2161u);
    ASSERT_EQ(stars.size(), 2161u);
    EXPECT_TRUE(passed[1]);
    EXPECT_EQ(stars[1], 2);
    // All the writes of a win share a single flush.
    EXPECT_EQ(store.flushes, 1);
    EXPECT_EQ(g.progress.LevelIndex, 2);
    EXPECT_EQ(store.GetInt("LevelIndex", -1), 2);

    // Brackets the two seconds: no load at 1.98 s, one load at 2.01 s. Measured in scaled time at
    // half speed, the pause would take four seconds and the second check would fail.
    h.Seconds(1.98);
    EXPECT_EQ(h.loop().scenes().loadCount(), loads);
    h.Seconds(0.03);
    EXPECT_EQ(h.loop().scenes().loadCount(), loads + 1);
    EXPECT_EQ(h.scene(), 1);
    EXPECT_EQ(LevelLabel(h), "Level 2");
    EXPECT_EQ(h.gx().progress.starTotal, 8);
}

// Plays the win with a real shot from the title scene on, where the other tests start the end of
// the level by hand. The store begins empty, so the level index is read with a default of 1.
TEST(LevelEnd, LevelOneWonWithOneShotFromAFreshStoreLeadsToLevelTwo) {
    HarnessOptions o;
    o.scene = 0;
    o.layout = testsupport::MakeLayout({"1 1 1 1 1 1 1 1 1 1 1", "1 1 1 1 1 1 1 1 1 1"}, 20);
    GameHarness h(o);
    ASSERT_TRUE(h.Click("PlayGame"));
    ASSERT_TRUE(h.WaitBoardReady());
    // Level 1 opens with the tutorial up, and play is not enabled until it is closed.
    ASSERT_TRUE(h.Click("DisableBootScreen"));
    ASSERT_TRUE(h.gx().enabled);

    // Straight up from the launcher into the all-red board.
    const engine::Vec3 above =
        h.tree().WorldPosition(h.gx().launcher.StringBubble) + engine::Vec3{0.0f, 3.0f, 0.0f};
    h.Press(h.ScreenOf(above));
    h.Move(h.ScreenOf(above));
    h.Release();
    // Stops at the frame that records the win, so the two seconds to the next level are measured
    // from here.
    ASSERT_TRUE(h.RunUntil([&] { return h.store().GetInt("LevelIndex", 1) == 2; }, 3.0));
    EXPECT_TRUE(h.gx().grid.BubbleDragonArray.empty());
    EXPECT_EQ(game::Loading::DecodeLevelPassed(h.store().GetString("LevelPassed"))[1], true);

    h.Seconds(1.99);
    EXPECT_EQ(LevelLabel(h), "Level 1");
    h.Seconds(0.02);
    EXPECT_EQ(LevelLabel(h), "Level 2");
    // 19 shots were left: all three stars, the last two won after the win was first recorded.
    EXPECT_EQ(game::Loading::DecodeAdditionalInt(h.store().GetString("AdditionalIntData"))[1], 3);
    EXPECT_EQ(h.store().GetInt("StarTotal", -1), 3);
}

// With 40 as the next level in order, choosing 40 counts as progress and choosing 7 does not.
// Either way the star total is stored, the choice is cleared and the game returns to the levels in
// order, so after the replay of 7 comes 40, not 8.
TEST(LevelEnd, AChosenLevelCountsInOrderOnlyWhenItIsTheNextOneInOrder) {
    struct Case {
        const char* what;
        int chosen;
        bool recorded;
        const char* next;
    };
    const Case cases[] = {
        {"a replay", 7, false, "Level 40"},
        {"the first level not yet won", 40, true, "Level 41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h(Small({{"LevelIndex", 40}, {"StarTotal", 3}}, c.chosen));
        ASSERT_TRUE(h.WaitBoardReady());
        game::GameExplorer& g = h.gx();
        g.progress.levelStarCount = 1;
        g.progress.starTotal = 4;
        g.StartCoroutine(
            game::progress::LoadNextSceneWithDelay(g.progress, g.pendingWin, g.tally, g.services));
        EXPECT_EQ(h.store().GetInt("StarTotal", -1), 4);
        EXPECT_FALSE(h.store().HasKey("SavedLevelIndex"));
        // The store starts without this key, so its mere presence tells whether the win was
        // recorded.
        EXPECT_EQ(h.store().HasKey("LevelPassed"), c.recorded);
        EXPECT_EQ(h.store().GetInt("LevelIndex", -1), c.recorded ? 41 : 40);
        if (c.recorded) {
            EXPECT_TRUE((*game::Loading::levelPassed)[40]);
        }
        h.Seconds(2.05);
        EXPECT_EQ(LevelLabel(h), c.next);
    }
}

// With the index at 2160 there is no level after it to move on to, so both a win in order and a
// replay end at the map.
TEST(LevelEnd, TheLastLevelLeadsToTheMap) {
    struct Case {
        const char* what;
        int chosen;
        bool marked;
    };
    const Case cases[] = {
        {"won in order: marked with its stars, the index stays", 0, true},
        {"a replay: only the star total, and the choice stays", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h(Small({{"LevelIndex", 2160}}, c.chosen));
        ASSERT_TRUE(h.WaitBoardReady());
        game::GameExplorer& g = h.gx();
        g.progress.levelStarCount = 3;
        g.progress.starTotal = 3;
        g.StartCoroutine(
            game::progress::LoadNextSceneWithDelay(g.progress, g.pendingWin, g.tally, g.services));
        EXPECT_EQ(h.store().GetInt("StarTotal", -1), 3);
        EXPECT_EQ(h.store().GetInt("LevelIndex", -1), 2160);
        // Unlike a replay before the last level is reached, which clears the choice, this one
        // keeps level 5 chosen. With nothing chosen the default of 0 is read.
        EXPECT_EQ(h.store().GetInt("SavedLevelIndex", 0), c.chosen);
        EXPECT_EQ(h.store().HasKey("LevelPassed"), c.marked);
        if (c.marked) {
            const std::vector<bool> passed =
                game::Loading::DecodeLevelPassed(h.store().GetString("LevelPassed"));
            const std::vector<int> stars =
                game::Loading::DecodeAdditionalInt(h.store().GetString("AdditionalIntData"));
            ASSERT_EQ(passed.size(), 2161u);
            EXPECT_TRUE(passed[2160]);
            EXPECT_EQ(stars[2160], 3);
        }
        h.Seconds(2.05);
        // Scene 2 is the map. The game scene has gone, so `g` must not be used from here on.
        EXPECT_EQ(h.scene(), 2);
        EXPECT_FALSE(h.HasGameScene());
    }
}

// Stars can still arrive during the two seconds after the record. Starting from 10, the store
// holds 11 at the win, and the other two must reach it before the scene changes, making 13.
TEST(LevelEnd, StarsTheClosingFillWinsAfterTheRecordAreRecordedBeforeTheNextScene) {
    GameHarness h(Small({{"StarTotal", 10}}));
    ASSERT_TRUE(h.WaitBoardReady());
    game::GameExplorer& g = h.gx();
    // Guards the setup: the test needs many shots left over, or there would be no closing fill to
    // win the late stars.
    ASSERT_GT(g.launcher.BubbleCount, 15);
    ClearBoardAndEndShot(g);  // 30 shots left: the closing fill and the third star
    // The third star counts at once; the fill wins the first two after the win is recorded.
    EXPECT_EQ(h.store().GetInt("StarTotal", -1), 11);
    EXPECT_EQ((*game::Loading::additionalIntArray)[1], 1);

    // Just short of the load, so `g` is still the level that was won and shows all three stars.
    // After the next wait only `h.gx()` may be used, as the scene has been replaced.
    h.Seconds(1.9);
    EXPECT_EQ(g.progress.levelStarCount, 3);
    EXPECT_EQ(g.progress.starTotal, 13);
    h.Seconds(0.15);
    ASSERT_EQ(LevelLabel(h), "Level 2");
    EXPECT_EQ(h.store().GetInt("StarTotal", -1), 13);
    EXPECT_EQ(game::Loading::DecodeAdditionalInt(h.store().GetString("AdditionalIntData"))[1], 3);
    EXPECT_EQ(h.gx().progress.starTotal, 13);
}

// Leaves between the win and the next level, when the last two stars are counted in the scene but
// were not part of the first record. Either button must save them: 10 stored stars plus 3 make 13.
TEST(LevelEnd, LeavingDuringThePauseAfterAWinKeepsTheStarsShownAndRetryReplaysTheLevelWon) {
    struct Case {
        const char* handler;
        const char* button;
        int scene;
    };
    for (const Case c : {Case{"ReloadScene", "TopBar/Retry", 1}, Case{"LoadLastScene", "TopBar/Back", 2}}) {
        SCOPED_TRACE(c.handler);
        GameHarness h(Small({{"LevelIndex", 10}, {"StarTotal", 10}}));
        ASSERT_TRUE(h.WaitBoardReady());
        ClearBoardAndEndShot(h.gx());
        h.Seconds(1.5);  // the closing fill has won its two stars; the next level is 0.5 s away
        ASSERT_EQ(h.gx().progress.levelStarCount, 3);

        // The path picks the button in the top bar, since other buttons can call the same handler.
        ASSERT_TRUE(h.Click(c.handler, c.button));
        EXPECT_EQ(h.scene(), c.scene);
        EXPECT_EQ(h.store().GetInt("StarTotal", -1), 13);
        EXPECT_EQ(game::Loading::DecodeAdditionalInt(h.store().GetString("AdditionalIntData"))[10], 3);
        EXPECT_TRUE(game::Loading::DecodeLevelPassed(h.store().GetString("LevelPassed"))[10]);
        // The index has already moved on to 11, so a plain reload would start level 11. Retry gets
        // back to level 10 by storing it as the chosen level, which is checked below.
        EXPECT_EQ(h.store().GetInt("LevelIndex", -1), 11);
        if (c.scene == 1) {
            EXPECT_EQ(LevelLabel(h), "Level 10");
            EXPECT_EQ(h.store().GetInt("SavedLevelIndex", 0), 10);
            // The pause of the win is over with its scene: nothing loads two seconds later.
            const int loads = h.loop().scenes().loadCount();
            // Only half a second of the old pause was left, so a coroutine that outlived its scene
            // would have loaded another one well within this time.
            h.Seconds(2.5);
            EXPECT_EQ(h.loop().scenes().loadCount(), loads);
            EXPECT_EQ(LevelLabel(h), "Level 10");
        }
    }
}

// The opposite of leaving after a win: the attempt failed, so its stars are dropped and nothing is
// marked as passed.
TEST(LevelEnd, RetryAndTheWayBackKeepTheChosenLevelAndForgetTheAttempt) {
    struct Case {
        const char* handler;
        int scene;
    };
    for (const Case c : {Case{"ReloadScene", 1}, Case{"LoadLastScene", 2}}) {
        SCOPED_TRACE(c.handler);
        // Level 12 is chosen while 40 is next in order, so a retry that lost the choice would show
        // "Level 40". Android is switched on because the advert call is expected only there.
        HarnessOptions o = Small({{"LevelIndex", 40}, {"StarTotal", 5}}, 12);
        o.android = true;
        GameHarness h(o);
        ASSERT_TRUE(h.WaitBoardReady());
        game::GameExplorer& g = h.gx();
        // The last shot is gone and the defeat panel is up; two stars were won on the way.
        g.progress.starTotal += 2;
        // The scene now shows 7 stars while the store still has 5. Leaving must not write the 7.
        g.progress.levelStarCount = 2;
        g.launcher.BubbleCount = 0;
        // Puts the game in the state a shot leaves behind, with play stopped and no shots left, so
        // that the check below raises the defeat panel.
        g.SetHandling(false);
        g.StartCoroutine(game::resolve::CheckBubbleCount(g.resolve, g.launcher, g.grid, g.services, false));
        ASSERT_TRUE(h.tree().Get(g.scene.CanvasUI[game::kDefeatPanel])->activeSelf);

        // The scene is left at the end of the click's frame; g is gone after it.
        ASSERT_TRUE(h.Click(c.handler));
        // Compares the whole list of calls, so a second advert or any other host call fails too.
        EXPECT_EQ(h.host().Calls(), (std::vector<engine::HostCall>{{"PopAd", ""}}));
        EXPECT_EQ(h.scene(), c.scene);
        EXPECT_EQ(h.store().GetInt("SavedLevelIndex", 0), 12);
        EXPECT_EQ(h.store().GetInt("StarTotal", -1), 5);
        EXPECT_FALSE(h.store().HasKey("LevelPassed"));
        if (c.scene == 1) {
            EXPECT_EQ(LevelLabel(h), "Level 12");
            EXPECT_EQ(h.gx().progress.starTotal, 5);
        }
    }
}

// Here no panel is up and no level has ended: both buttons must work in the middle of play, and
// each must load its scene at once.
TEST(LevelEnd, TheTopBarOffersRetryAndTheWayBackDuringPlay) {
    GameHarness h(Small({{"LevelIndex", 40}}));
    ASSERT_TRUE(h.WaitBoardReady());
    const int loads = h.loop().scenes().loadCount();
    ASSERT_TRUE(h.Click("ReloadScene", "TopBar/Retry"));
    // Exactly one load is expected, so a handler that ran twice for one press would fail here.
    EXPECT_EQ(h.loop().scenes().loadCount(), loads + 1);
    EXPECT_EQ(h.scene(), 1);
    ASSERT_TRUE(h.WaitBoardReady());
    ASSERT_TRUE(h.Click("LoadLastScene", "TopBar/Back"));
    EXPECT_EQ(h.scene(), 2);
    EXPECT_TRUE(h.host().Calls().empty());  // no adverts off Android
}

// Follows the offer through its whole course: declined, reopened from the reminder, declined
// again, reopened and accepted. Play is stopped while the panel is open and given back each time
// it closes.
TEST(MoreShots, TheReminderZoomsInOnceAndAcceptingAddsTenShots) {
    GameHarness h(Small({{"LevelIndex", 40}}));
    ASSERT_TRUE(h.WaitBoardReady());
    game::GameExplorer& g = h.gx();
    engine::SceneTree& tree = h.tree();
    const engine::NodeRef panel = g.scene.CanvasUI[game::kMoreShotsPanel];
    const engine::NodeRef reminder = g.scene.PointPrefab[game::kMoreShotsReminder];
    auto scale = [&] { return tree.Get(reminder)->localScale.x; };

    // Ten shots left at the end of a shot is what brings up the offer.
    g.launcher.BubbleCount = 10;
    g.SetHandling(false);
    g.StartCoroutine(game::resolve::CheckBubbleCount(g.resolve, g.launcher, g.grid, g.services, false));
    ASSERT_TRUE(tree.Get(panel)->activeSelf);
    EXPECT_FALSE(tree.Get(reminder)->activeSelf);

    ASSERT_TRUE(h.Click("NoBallsAddedAndClosed"));
    EXPECT_FALSE(tree.Get(panel)->activeSelf);
    EXPECT_TRUE(tree.Get(reminder)->activeSelf);
    EXPECT_TRUE(g.enabled);
    // The reminder grows evenly from 0 to 1.5 in one second, so halfway it is at 0.75, with some
    // tolerance for the frame it is read on. At 1.05 s it must be exactly 1.5.
    h.Seconds(0.5);
    EXPECT_NEAR(scale(), 0.75f, 0.02f);
    h.Seconds(0.55);
    EXPECT_EQ(tree.Get(reminder)->localScale, (engine::Vec3{1.5f, 1.5f, 1.5f}));

    ASSERT_TRUE(h.Click("ReopenTheGetBallPanel"));
    EXPECT_TRUE(tree.Get(panel)->activeSelf);
    EXPECT_FALSE(g.enabled);
    ASSERT_TRUE(h.Click("NoBallsAddedAndClosed"));
    // A repeated zoom would be at about 0.45 by now, far from the 1.5 expected.
    h.Seconds(0.3);
    EXPECT_EQ(scale(), 1.5f);  // no second zoom from nothing
    EXPECT_TRUE(g.enabled);

    ASSERT_TRUE(h.Click("ReopenTheGetBallPanel"));
    ASSERT_TRUE(h.Click("GetTenBalls"));
    // 10 shots left plus the 10 accepted. The label must change with the count, and the reminder
    // goes away because the offer has been taken.
    EXPECT_EQ(g.launcher.BubbleCount, 20);
    EXPECT_EQ(h.Dump()["tMP_Texts"][1], "20");
    EXPECT_FALSE(tree.Get(panel)->activeSelf);
    EXPECT_FALSE(tree.Get(reminder)->activeSelf);
    EXPECT_TRUE(g.enabled);
}

TEST(MoreShots, TheReminderWaitsWhileAShotIsInPlay) {
    GameHarness h(Small({{"LevelIndex", 40}}));
    ASSERT_TRUE(h.WaitBoardReady());
    game::GameExplorer& g = h.gx();
    g.launcher.BubbleCount = 10;
    g.SetHandling(false);
    g.StartCoroutine(game::resolve::CheckBubbleCount(g.resolve, g.launcher, g.grid, g.services, false));
    ASSERT_TRUE(h.Click("NoBallsAddedAndClosed"));
    // Lets the one-second zoom finish, so the reminder is at full size when it is pressed.
    h.Seconds(1.1);

    // Opened and closed again during a shot, the panel would give play back before the shot ends.
    const engine::Vec3 above =
        h.tree().WorldPosition(g.launcher.StringBubble) + engine::Vec3{0.0f, 3.0f, 0.0f};
    h.Press(h.ScreenOf(above));
    h.Release();
    ASSERT_FALSE(g.enabled);  // the shot flies
    // The click itself must succeed, so it is the handler that has to refuse while the shot flies.
    ASSERT_TRUE(h.Click("ReopenTheGetBallPanel"));
    EXPECT_FALSE(h.tree().Get(g.scene.CanvasUI[game::kMoreShotsPanel])->activeSelf);
    EXPECT_FALSE(g.enabled);
}

// An empty store starts at level 1, where the tutorial covers the board and holds play back even
// though the board is ready.
TEST(Tutorial, ClosingItStartsPlay) {
    GameHarness h(Small({}));
    ASSERT_TRUE(h.WaitBoardReady());
    game::GameExplorer& g = h.gx();
    ASSERT_TRUE(h.tree().Get(g.scene.CanvasUI[game::kTutorialPanel])->activeSelf);
    EXPECT_FALSE(g.enabled);
    ASSERT_TRUE(h.Click("DisableBootScreen"));
    EXPECT_FALSE(h.tree().Get(g.scene.CanvasUI[game::kTutorialPanel])->activeSelf);
    EXPECT_TRUE(g.enabled);
    // The count is exactly 1: opening the scene plays no click, and closing the tutorial plays
    // one.
    EXPECT_EQ(h.tree().Get(g.scene.AS[game::kClickSound])->audio->playCount, 1);
}

}  // namespace
