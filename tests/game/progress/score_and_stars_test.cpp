// Score counts, the progress bar's glide with the stars it wins at its two marks, and the star's
// flight to its slot with the star total and the chest.
#include "game/progress/score_and_stars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "tests/support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

// Starts the progress coroutines directly on a ready board and reads the labels, bar, stars and
// sounds they change. Starting a coroutine runs its first step at once, so some checks come before
// any frame has passed. Frame sets the exact length of a step where the result depends on it;
// elsewhere the harness's own frames are enough. Counters and what the screen shows are checked
// apart, because a star is counted before it is seen.
struct Progress {
    Progress() : h(Options()) { EXPECT_TRUE(h.WaitBoardReady()); }
    static HarnessOptions Options() {
        HarnessOptions o;
        o.layout = testsupport::MakeLayout({"1 2 3 4 1 2 3 4 1 2 3", "2 3 4 1 2 3 4 1 2 3"}, 20);
        o.ints = {{"LevelIndex", 40}};
        return o;
    }

    game::GameExplorer& gx() { return h.gx(); }
    engine::SceneTree& tree() { return h.tree(); }
    /// One frame of exactly `seconds`, so that counts land on exact halves.
    void Frame(float seconds) { h.loop().Frame(seconds, engine::PointerState{}); }
    std::string Label(size_t i) { return tree().Get(gx().scene.tMP_Texts[i])->label->text; }
    float Fill() { return tree().Get(gx().scene.progressBar)->image->fillAmount; }
    bool StarLit(size_t i) {
        return tree().Get(gx().scene.stars[i])->image->sprite == gx().scene.GetSprite[game::kStarLitSprite];
    }
    int StarSounds() { return tree().Get(gx().scene.AS[game::kStarSound])->audio->playCount; }

    GameHarness h;
};

TEST(Score, CountsUpFifteenPerBubbleInHalfASecondWithHalvesToEven) {
    Progress p;
    p.Frame(0.0625f);  // the first step counts this frame's time
    p.gx().StartCoroutine(game::progress::IncreaseScore(p.gx().progress, p.gx().services, 4));
    std::vector<std::string> shown{p.Label(0)};
    // Eight frames of 0.0625 s make the half second, and a sixteenth is exact in binary, so the
    // sums do not drift off the halves. The target is 4 x 15 = 60.
    for (int i = 0; i < 8; ++i) {
        p.Frame(0.0625f);
        shown.push_back(p.Label(0));
    }
    // 60 x (k / 8): 7.5 goes to 8, 22.5 to 22, 37.5 to 38, 52.5 to 52.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "8", "15", "22", "30", "38", "45", "52", "60"}));
    EXPECT_EQ(p.gx().progress.scoreCounter, 60);
}

TEST(Score, OverlappingCountsEndOnTheLaterTargetFromTheScoreBeforeEither) {
    Progress p;
    p.gx().progress.scoreCounter = 100;
    p.gx().StartCoroutine(game::progress::IncreaseScore(p.gx().progress, p.gx().services, 2));
    p.h.Seconds(0.25);
    // The second count starts halfway through the first, while the score before both, 100, is
    // still its base. It ends 0.75 s after the first began, so the waits below fall after each end
    // in turn.
    p.gx().StartCoroutine(game::progress::IncreaseScore(p.gx().progress, p.gx().services, 3));
    p.h.Seconds(0.3);
    EXPECT_EQ(p.gx().progress.scoreCounter, 130);  // the first has ended
    p.h.Seconds(0.3);
    EXPECT_EQ(p.gx().progress.scoreCounter, 145);  // 100 + 45, not 130 + 45
    EXPECT_EQ(p.Label(0), "145");
}

TEST(ProgressBar, StarsAreWonAboveTheFirstMarkAndAtTheSecond) {
    Progress p;
    p.gx().StartCoroutine(game::progress::FillProgressBar(p.gx().progress, p.gx().services, 0.6f));
    // A star that is never won leaves -1 here, which fails the lower bounds checked after the
    // loop.
    float fillAtStar[2] = {-1, -1};
    float fillBefore[2] = {-1, -1};
    float previous = p.Fill();
    for (int frame = 0; frame < 130; ++frame) {
        // Noting the stars held before each frame ties a win to the frame it came in, with the
        // fill on either side of it.
        const bool had[2] = {p.gx().progress.isObtained[0], p.gx().progress.isObtained[1]};
        p.h.Frames(1);
        for (int s = 0; s < 2; ++s) {
            if (!had[s] && p.gx().progress.isObtained[s]) {
                fillAtStar[s] = p.Fill();
                fillBefore[s] = previous;
            }
        }
        previous = p.Fill();
    }
    // The first mark must be passed, the second only reached: a fill of exactly 0.13 wins nothing,
    // while 0.5 met during the glide wins its star.
    EXPECT_GT(fillAtStar[0], 0.13f);
    EXPECT_LE(fillBefore[0], 0.13f);
    EXPECT_GE(fillAtStar[1], 0.5f);
    EXPECT_LT(fillBefore[1], 0.5f);
    EXPECT_FLOAT_EQ(p.Fill(), 0.6f);
    EXPECT_EQ(p.StarSounds(), 2);
    EXPECT_EQ(p.gx().progress.levelStarCount, 2);
}

TEST(ProgressBar, FillEndingOnTheMarkWinsItOnlyWithTheNextFill) {
    Progress p;
    p.gx().StartCoroutine(game::progress::FillProgressBar(p.gx().progress, p.gx().services, 0.5f));
    p.h.Seconds(1.1);
    EXPECT_FLOAT_EQ(p.Fill(), 0.5f);
    EXPECT_TRUE(p.gx().progress.isObtained[0]);
    EXPECT_FALSE(p.gx().progress.isObtained[1]);  // the last step sets the target and tests nothing
    p.gx().StartCoroutine(game::progress::FillProgressBar(p.gx().progress, p.gx().services, 0.55f));
    EXPECT_TRUE(p.gx().progress.isObtained[1]);  // the first step tests the fill it starts from
}

TEST(ProgressBar, OneStarPerStepStarOneFirstWhenAStepPassesBothMarks) {
    Progress p;
    p.gx().StartCoroutine(game::progress::FillProgressBar(p.gx().progress, p.gx().services, 1.0f));
    // One long frame carries the fill from below 0.13 to beyond 0.5. The next step finds both
    // marks passed and gives only the star of the second mark; the first waits for the step after.
    p.Frame(0.6f);
    p.Frame(0.01f);
    EXPECT_TRUE(p.gx().progress.isObtained[1]);
    EXPECT_FALSE(p.gx().progress.isObtained[0]);
    p.Frame(0.01f);
    EXPECT_TRUE(p.gx().progress.isObtained[0]);
}

TEST(Stars, CountedAtOnceShownWhenTheStarLandsAndTheChestWobblesFromThirtyFive) {
    Progress p;
    game::GameExplorer& g = p.gx();
    g.progress.starTotal = 34;
    // The total was set directly, so the label is brought into line by hand; it must keep this
    // text until the star lands.
    g.services.SetText(game::kStarTotalText, "34/35");
    const int sounds = p.StarSounds();
    g.StartCoroutine(game::progress::ObtainStars(g.progress, g.services, 0, g.scene.stars[0]));
    EXPECT_EQ(g.progress.starTotal, 35);
    EXPECT_EQ(g.progress.levelStarCount, 1);
    EXPECT_EQ(p.StarSounds(), sounds + 1);
    // The effect is found as the newest child of the launch pad, so it must be looked up before
    // anything else is added there.
    const engine::NodeRef effect =
        p.tree().ChildAt(g.scene.Launchpad, p.tree().ChildCount(g.scene.Launchpad) - 1);
    ASSERT_EQ(p.tree().Get(effect)->name, "StarEffect");
    EXPECT_EQ(p.tree().WorldPosition(effect), engine::Vec3{});
    EXPECT_EQ(p.tree().ChildCount(effect), 1u);  // its trail

    // It waits for its animation, then flies for 0.75 s; only its landing shows the star.
    const double pause = p.tree().Get(effect)->effect->CurrentLength();
    // The landing comes at pause + 0.75 s, so this stops just short of it and the next 0.1 s
    // carries past it. Until then the total is already 35 while the label, the slot and the chest
    // are unchanged.
    p.h.Seconds(pause + 0.7);
    EXPECT_TRUE(p.tree().IsAlive(effect));
    EXPECT_FALSE(p.StarLit(0));
    EXPECT_EQ(p.Label(5), "34/35");
    EXPECT_TRUE(g.progress.chestlCoroutine == engine::TaskHandle{});
    p.h.Seconds(0.1);
    EXPECT_FALSE(p.tree().IsAlive(effect));
    EXPECT_TRUE(p.StarLit(0));
    EXPECT_EQ(p.Label(5), "35/35");
    // The handle is kept to show below that a second star, bringing 36 to 37, leaves the same
    // wobble running.
    const engine::TaskHandle wobble = g.progress.chestlCoroutine;
    EXPECT_FALSE(wobble == engine::TaskHandle{});

    g.progress.starTotal = 36;
    g.StartCoroutine(game::progress::ObtainStars(g.progress, g.services, 1, g.scene.stars[1]));
    p.h.Seconds(pause + 0.8);
    EXPECT_EQ(p.Label(5), "37/35");
    EXPECT_TRUE(g.progress.chestlCoroutine == wobble);  // a wobble is held: none is started again
}

}  // namespace
