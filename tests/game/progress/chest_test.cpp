// The chest: its notice below 35 stars (one notice at a time, shared with the coins notice), its
// opening, the free claim, and the wobble that follows the star total.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/scene_tree.h"
#include "game/progress/score_and_stars.h"
#include "tests/support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

// One running game scene at level 40 for each test, with the star and coin counts the test asks
// for. The default of 500 coins is what the claim test counts on when it expects 550 afterwards.
struct Chest {
    // The check is an EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor does not allow. A board that never gets ready is therefore reported, but the
    // test body still runs.
    explicit Chest(int stars, int gold = 500) : h(Options(stars, gold)) { EXPECT_TRUE(h.WaitBoardReady()); }
    static HarnessOptions Options(int stars, int gold) {
        HarnessOptions o;
        o.layout = testsupport::MakeLayout({"1 2 3 4 1 2 3 4 1 2 3", "2 3 4 1 2 3 4 1 2 3"}, 30);
        o.ints = {{"LevelIndex", 40}, {"StarTotal", stars}, {"GoldCounter", gold}};
        return o;
    }
    game::GameExplorer& g() { return h.gx(); }
    engine::SceneTree& tree() { return h.tree(); }
    bool Shown(engine::NodeRef n) { return tree().Get(n)->activeSelf; }
    bool Wobbling() { return h.Dump()["chestWobbling"]; }
    float Angle() { return tree().Get(g().scene.PointPrefab[game::kChestButton])->rotationZ; }
    GameHarness h;
};

// 34 stars is one short of the price and 10 coins are too few for the purchase, so both notices
// have a cause to show.
TEST(Chest, BelowThirtyFiveStarsOneNoticeShowsForTwoSecondsWhateverIsPressedMeanwhile) {
    Chest c(34, 10);
    game::GameExplorer& g = c.g();
    const engine::NodeRef notice = g.scene.PointPrefab[game::kChestNotice];
    EXPECT_FALSE(c.Wobbling());
    ASSERT_TRUE(c.h.Click("OpenTreasureChest"));
    EXPECT_TRUE(c.Shown(notice));
    EXPECT_TRUE(g.enabled);
    EXPECT_FALSE(c.Shown(g.scene.CanvasUI[game::kChestPanel]));

    c.h.Seconds(1.0);
    // Pressed again at 1 s, the chest must not start its two seconds afresh: the notice is still
    // up at 1.95 s and gone at 2.05 s, while a restarted one would last until 3 s.
    ASSERT_TRUE(c.h.Click("OpenTreasureChest"));
    ASSERT_TRUE(c.h.Click("SpecialBubbleButton", "0"));
    ASSERT_TRUE(c.h.Click("Purchase", "0"));  // too few coins, but a notice is already up
    EXPECT_FALSE(c.Shown(g.scene.Interface[game::kCoinsNotice]));
    c.h.Seconds(0.95);
    EXPECT_TRUE(c.Shown(notice));
    c.h.Seconds(0.1);
    EXPECT_FALSE(c.Shown(notice));
    EXPECT_FALSE(c.Shown(g.scene.Interface[game::kCoinsNotice]));
    EXPECT_FALSE(g.progress.coroutineRunning);
}

TEST(Chest, ClaimsTakeThirtyFiveStarsAndTheWobbleFollowsWhatIsLeft) {
    struct Case {
        int stars;
        const char* label;
        bool wobbles;
    };
    // The label shows what is left after paying 35: 35 leaves 0, 70 leaves exactly the 35 that
    // wobbles again, and 69 leaves 34, one short.
    for (const Case k : {Case{35, "0/35", false}, Case{70, "35/35", true}, Case{69, "34/35", false}}) {
        SCOPED_TRACE(k.stars);
        Chest c(k.stars);
        game::GameExplorer& g = c.g();
        EXPECT_TRUE(c.Wobbling());
        // The wobble needs a moment to leave the zero angle, or the lower bound below could fail
        // on its first frame.
        c.h.Seconds(0.1);
        EXPECT_GT(std::abs(c.Angle()), 0.01f);
        EXPECT_LE(std::abs(c.Angle()), 5.0f);

        ASSERT_TRUE(c.h.Click("OpenTreasureChest"));
        EXPECT_TRUE(c.Shown(g.scene.CanvasUI[game::kChestPanel]));
        EXPECT_FALSE(g.enabled);
        EXPECT_FALSE(c.Wobbling());
        // Stopping is not enough: the button must come back to exactly 0 and not stay tilted where
        // the wobble ended.
        c.h.Seconds(0.2);
        EXPECT_EQ(c.Angle(), 0.0f);

        ASSERT_TRUE(c.h.Click("Get"));
        EXPECT_EQ(g.progress.goldCounter, 550);
        EXPECT_EQ(c.h.store().GetInt("GoldCounter", -1), 550);
        EXPECT_EQ(g.progress.starTotal, k.stars - 35);
        EXPECT_EQ(c.h.store().GetInt("StarTotal", -1), k.stars - 35);
        EXPECT_EQ(c.h.Dump()["tMP_Texts"][5], k.label);
        EXPECT_FALSE(c.Shown(g.scene.CanvasUI[game::kChestPanel]));
        EXPECT_TRUE(g.enabled);
        EXPECT_EQ(c.Wobbling(), k.wobbles);
    }
}

// 40 stars are enough for a claim, so the refusal can come only from the shot in play.
TEST(Chest, ItOpensOnlyBetweenShots) {
    Chest c(40);
    game::GameExplorer& g = c.g();
    // A claim during a shot would give play back before the shot ends.
    g.SetHandling(false);
    ASSERT_TRUE(c.h.Click("OpenTreasureChest"));
    EXPECT_FALSE(c.Shown(g.scene.CanvasUI[game::kChestPanel]));
    EXPECT_TRUE(c.Wobbling());
    EXPECT_FALSE(g.enabled);
}

// 69 stars less the claimed 35 leave 34, and one more star reaches 35. The label follows, but the
// wobble stays off although the total is enough again.
TEST(Chest, AStarAfterAClaimInTheSameSceneDoesNotRestartTheWobble) {
    Chest c(69);
    game::GameExplorer& g = c.g();
    ASSERT_TRUE(c.h.Click("OpenTreasureChest"));
    ASSERT_TRUE(c.h.Click("Get"));
    g.StartCoroutine(game::progress::ObtainStars(g.progress, g.services, 0, g.scene.stars[0]));
    c.h.Seconds(2.0);
    EXPECT_EQ(g.progress.starTotal, 35);
    EXPECT_EQ(c.h.Dump()["tMP_Texts"][5], "35/35");
    EXPECT_FALSE(c.Wobbling());
}

}  // namespace
