// What a level's end tells: the win's tally (score counting up, the best score kept in the store,
// the coins the level brought) and the defeat panel's score and bubbles left.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_tree.h"
#include "game/resolve/elimination.h"
#include "tests/support/board_checks.h"
#include "tests/support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

// Plays a small two-row board to its end and reads what the panels then say. WinWithScore plants a
// score and clears the board, and Text reads a label by path even while its node is inactive. The
// win test samples the tally once mid-count and once after it; the defeat test runs the
// end-of-shot check by hand.
HarnessOptions Small(std::vector<std::pair<std::string, int>> ints) {
    HarnessOptions o;
    o.layout = testsupport::MakeLayout({"1 2 3 4 1 2 3 4 1 2 3", "2 3 4 1 2 3 4 1 2 3"}, 30);
    o.ints = std::move(ints);
    return o;
}

std::string Text(GameHarness& h, const std::string& path) {
    const engine::Node* n = h.tree().Get(h.tree().FindIncludingInactive(path));
    return n && n->label ? n->label->text : "<none>";
}

// The score goes in before the board is cleared, because ending the shot starts the win that shows
// it.
void WinWithScore(GameHarness& h, int score) {
    h.gx().progress.scoreCounter = score;
    testsupport::ClearBoardAndEndShot(h.gx());
}

TEST(LevelTally, TheWinCountsTheScoreUpAndKeepsTheLevelsBest) {
    struct Case {
        int bestBefore;  ///< 0: none yet
        int score;
        int bestAfter;
        const char* bestLine;
    };
    // A first win is not called new: 1230 over nothing gives "Best 1230", 12345 over 900 gives
    // "New best!", and 12345 under 20000 leaves the old best in store and label.
    for (const Case c : {Case{0, 1230, 1230, "Best 1230"}, Case{900, 12345, 12345, "New best!"},
                         Case{20000, 12345, 20000, "Best 20,000"}}) {
        SCOPED_TRACE(c.bestBefore);
        std::vector<std::pair<std::string, int>> ints = {{"LevelIndex", 40}};
        // With no best yet the key stays out of the store instead of being stored as 0.
        if (c.bestBefore > 0)
            ints.push_back({"best_40", c.bestBefore});
        GameHarness h(Small(ints));
        ASSERT_TRUE(h.WaitBoardReady());
        WinWithScore(h, c.score);
        h.Seconds(0.6);
        const std::string early = Text(h, "Canvas/WinBanner/TallyPlate/Score");
        EXPECT_NE(early, "Score " + std::to_string(c.score));  // still counting
        // Mid-count the best is still the one held before (none on a first win).
        EXPECT_EQ(Text(h, "Canvas/WinBanner/TallyPlate/Best"), c.bestBefore == 0     ? ""
                                                               : c.bestBefore == 900 ? "Best 900"
                                                                                     : "Best 20,000");
        h.Seconds(1.2);
        EXPECT_EQ(h.store().GetInt("best_40", -1), c.bestAfter);
        const std::string shown = c.score >= 10000 ? "Score 12,345" : "Score " + std::to_string(c.score);
        EXPECT_EQ(Text(h, "Canvas/WinBanner/TallyPlate/Score"), shown);
        EXPECT_EQ(Text(h, "Canvas/WinBanner/TallyPlate/Best"), c.bestLine);
        EXPECT_FALSE(
            h.tree().Get(h.tree().FindIncludingInactive("Canvas/WinBanner/TallyPlate/Coins"))->activeSelf);
    }
}

TEST(LevelTally, TheDefeatPanelShowsTheScoreAndTheBubblesLeft) {
    GameHarness h(Small({{"LevelIndex", 40}}));
    ASSERT_TRUE(h.WaitBoardReady());
    game::GameExplorer& g = h.gx();
    g.progress.scoreCounter = 450;
    // No shots left with bubbles still on the board leads the check to defeat; the 21 in the line
    // below is the untouched board, 11 + 10.
    g.launcher.BubbleCount = 0;
    g.SetHandling(false);
    g.StartCoroutine(game::resolve::CheckBubbleCount(g.resolve, g.launcher, g.grid, g.services, false));
    h.Frames(1);
    EXPECT_EQ(Text(h, "Canvas/DefeatPanel/Box/ScoreLine"), "Score 450   21 bubbles left");
}

}  // namespace
