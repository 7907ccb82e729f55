// The burst of a group and the quiet landing: emptied cells, one sound, tinted effects, the
// vibration gate and the rise of the board after a landing below the lowest line.
#include "game/resolve/elimination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/board/bubble.h"
#include "tests/game/resolve/shot_board.h"

namespace {

using shottest::NodeRef;
using shottest::ShotBoard;

// The layout holds only two matching bubbles, so the landing shot is what completes the group of
// three. LandAt runs the whole landing inside the call, which is why the checks follow without
// stepping a frame.
TEST(Elimination, GroupOfThreeBurstsWithOneSoundAndAnEffectTintedInEachFirstColour) {
    // Green (5), green-with-yellow {2, 5} (code 14), and the green shot into (0, 2).
    ShotBoard b({"5 14 0 4 4 4 4 4 4 4 4", "4 4 4 4 4 4 4 4 4 4"});
    // Both handles are taken before the landing, because afterwards at() returns a null handle for
    // the emptied cells and could no longer name the nodes to check.
    const NodeRef green = b.at(0, 0);
    const NodeRef pair = b.at(0, 1);
    const int burstsBefore = b.SoundPlays(game::kBurstSound);
    const NodeRef shot = b.LandAt(5, b.CellWorld(0, 2));

    for (const NodeRef g : {green, pair, shot}) EXPECT_FALSE(b.tree().IsAlive(g));
    for (int c : {0, 1, 2}) EXPECT_TRUE(b.at(0, c).IsNull()) << c;
    // Compared with the count from before the shot: one play for the whole group, not one per
    // bubble.
    EXPECT_EQ(b.SoundPlays(game::kBurstSound) - burstsBefore, 1);
    EXPECT_EQ(b.SoundPlays(game::kThudSound), 0);

    std::vector<engine::Color> tints;
    for (const NodeRef e : b.BoardChildrenNamed("BurstEffect"))
        tints.push_back(b.tree().Get(e)->effect->tint);
    // An assert rather than an expect, since the first effect is indexed further down and an empty
    // list would be read out of bounds.
    ASSERT_EQ(tints.size(), 3u);
    const engine::Color greenTint = engine::Color::FromRgba8(0x00, 0xF7, 0x00);
    const engine::Color yellowTint = engine::Color::FromRgba8(0xFC, 0xE6, 0x00);
    // The green bubble and the shot give the two green tints. The pair {2, 5} joined through its 5
    // but is tinted by its first colour, 2, hence the single yellow.
    EXPECT_EQ(std::count(tints.begin(), tints.end(), greenTint), 2);
    EXPECT_EQ(std::count(tints.begin(), tints.end(), yellowTint), 1);
    EXPECT_EQ(b.Faults(), "");

    // Each effect plays once and is removed (the farthest pop of this group starts two rings late).
    b.h.Seconds(b.tree().Get(b.BoardChildrenNamed("BurstEffect")[0])->effect->CurrentLength() + 0.15);
    EXPECT_TRUE(b.BoardChildrenNamed("BurstEffect").empty());
}

// The shot at (1, 0) touches (0, 0) and (0, 1), so the group is the full top row plus the shot,
// stretching away from the landing to one side. That spread makes the delays measurable.
TEST(Elimination, PopsRunOutwardFromTheLandedBubbleWhileTheGridIsClearedAtOnce) {
    ShotBoard b({"3 3 3 3 3 3 3 3 3 3 3", "0 1 1 1 1 1 1 1 1 1"}, 20);
    const NodeRef shot = b.LandAt(3, b.CellWorld(1, 0));
    (void)shot;
    for (int c = 0; c <= 10; ++c) EXPECT_TRUE(b.at(0, c).IsNull()) << c;
    // The farther an effect from the landing, the later its pop; until then its bubble shows.
    float mostHeld = 1.0f, leastHeld = -1.0f;  // effect times: negative while held back
    // No frame has run since the landing, so each time read here is still the starting offset. The
    // start values 1 and -1 lie outside the expected results, so both checks below fail if there
    // are no effects at all.
    for (const NodeRef e : b.BoardChildrenNamed("BurstEffect")) {
        const float t = b.tree().Get(e)->effect->time;
        mostHeld = std::min(mostHeld, t);
        leastHeld = std::max(leastHeld, t);
    }
    EXPECT_EQ(leastHeld, 0.0f);  // the landed bubble pops at once
    EXPECT_LT(mostHeld, -0.3f);  // the far end of the row, about ten rings away
    // Keeps the loop below from passing merely because there is nothing to loop over.
    EXPECT_FALSE(b.BoardChildrenNamed("BurstGhost").empty());
    // A ghost is only a picture of a bubble whose cell is already empty. Without a Bubble record
    // or a collider it cannot be taken for a board bubble or be struck by a later shot.
    for (const NodeRef g : b.BoardChildrenNamed("BurstGhost")) {
        EXPECT_FALSE(b.tree().Get(g)->Get<game::Bubble>());
        EXPECT_FALSE(b.tree().Get(g)->collider);
    }
    EXPECT_EQ(b.Faults(), "");
    b.h.Seconds(0.5);
    EXPECT_TRUE(b.BoardChildrenNamed("BurstGhost").empty());
}

TEST(Elimination, HexColoursReadAsRgbOverTwoFiftyFive) {
    struct Case {
        const char* hex;
        int r, g, b;
    };
    // Each pair of hex digits is one channel: in FC2903, FC is 15 * 16 + 12 = 252, 29 is 2 * 16 +
    // 9 = 41 and 03 is 3.
    const Case cases[] = {{"FC2903", 252, 41, 3},  {"FCE600", 252, 230, 0}, {"00D7FF", 0, 215, 255},
                          {"1A61F7", 26, 97, 247}, {"00F700", 0, 247, 0},   {"EE00F2", 238, 0, 242}};
    for (const Case& c : cases) {
        const engine::Color expected = engine::Color::FromRgba8(
            static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
        EXPECT_EQ(game::resolve::HexToColor(c.hex), expected) << c.hex;
    }
}

TEST(Elimination, LandingWithoutAGroupEndsTheShotQuietly) {
    struct Case {
        bool vibrationOff;
        bool belowLowestRow;
    };
    // The setting and the row are varied one at a time; vibration off together with a new row is
    // not run.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        std::vector<std::pair<std::string, int>> ints;
        if (c.vibrationOff)
            ints.emplace_back("state_2", 1);
        ShotBoard b({"1 1 1 1 1 1 1 1 1 1 1", "2 2 2 2 0 2 2 2 2 2"}, 20, ints);
        const std::string what = std::string(c.vibrationOff ? "vibration off" : "vibration on") +
                                 (c.belowLowestRow ? ", new row" : ", lowest row");
        const int vibrations = b.h.loop().context().vibrationCount;
        const float boardY = b.tree().WorldPosition(b.gx().scene.Checkerboard).y;
        // Row 1 has its only gap at column 4, so (1, 4) fills the existing lowest row, while (2,
        // 4) hangs under (1, 3) and adds a third row. Colour 3 matches nothing on the board in
        // either place.
        const NodeRef shot = b.LandAt(3, c.belowLowestRow ? b.CellWorld(2, 4) : b.CellWorld(1, 4));

        EXPECT_TRUE(b.tree().IsAlive(shot)) << what;
        EXPECT_EQ(b.SoundPlays(game::kThudSound), 1) << what;
        EXPECT_EQ(b.SoundPlays(game::kBurstSound), 0) << what;
        EXPECT_EQ(b.h.loop().context().vibrationCount - vibrations, c.vibrationOff ? 0 : 1) << what;
        EXPECT_EQ(b.Faults(), "") << what;
        EXPECT_EQ(b.gx().progress.scoreCounter, 0) << what;
        if (!c.belowLowestRow) {
            // Handling was switched off by LandAt itself, so finding it on again before any frame
            // has run shows that no board move was started.
            EXPECT_TRUE(b.gx().enabled) << what << ": the next aim at once";
            EXPECT_FLOAT_EQ(b.tree().WorldPosition(b.gx().scene.Checkerboard).y, boardY) << what;
            continue;
        }
        // The new row lifts the board one row spacing over half a second.
        b.h.Seconds(0.45);
        // Still locked at 0.45 s, and the wait below allows 0.1 s more, so the move must end
        // between about 0.45 and 0.55 s.
        EXPECT_FALSE(b.gx().enabled) << what;
        ASSERT_TRUE(b.h.RunUntil([&] { return b.gx().enabled; }, 0.1)) << what;
        EXPECT_NEAR(b.tree().WorldPosition(b.gx().scene.Checkerboard).y, boardY + b.gx().grid.board.yDiff,
                    1e-5)
            << what;
        // The shot rises with its parent board, and its row, now the lowest, comes to rest on the
        // lowest line.
        EXPECT_NEAR(b.tree().WorldPosition(shot).y, b.gx().grid.board.yLowest, 1e-4) << what;
    }
}

}  // namespace

namespace {

TEST(Elimination, ABigFallJoltsTheViewAndItsBubblesStayBetweenTheWallsAndFadeAboveTheLauncher) {
    for (const bool vibrationOff : {false, true}) {
        SCOPED_TRACE(vibrationOff ? "vibration off" : "vibration on");
        std::vector<std::pair<std::string, int>> ints;
        if (vibrationOff)
            ints.emplace_back("state_2", 1);
        // The shot at (0, 3) makes a group of four with the three 2s. Once they burst, nothing in
        // row 0 holds the ten 3s of row 1, so that whole row falls.
        ShotBoard b({"2 2 2 0 0 0 0 0 0 0 0", "3 3 3 3 3 3 3 3 3 3"}, 20, ints);
        const int vibrations = b.h.loop().context().vibrationCount;
        b.LandAt(2, b.CellWorld(0, 3));
        // The list is kept from the moment of landing, so the same ten bubbles are followed even
        // after some have been removed.
        const std::vector<NodeRef> falling = b.Falling();
        ASSERT_EQ(falling.size(), 10u);
        EXPECT_EQ(b.h.loop().context().vibrationCount - vibrations, vibrationOff ? 0 : 1);

        const engine::NodeRef canvas = b.tree().Find("Canvas");
        // World positions are divided by the canvas scale below, so that the side limit can be
        // given in canvas units, measured either way from the centre.
        const float scale = b.tree().WorldScale(canvas).x;
        float lowestAlpha = 1.0f;
        for (int f = 0; f < 200; ++f) {
            b.h.Frames(1);
            for (const NodeRef n : falling) {
                // A bubble may be removed before the 200 frames are over, and its node must not be
                // read after that.
                if (!b.tree().IsAlive(n))
                    continue;
                const float x = b.tree().WorldPosition(n).x / scale;
                EXPECT_LE(std::fabs(x), 571.9f + 1.0f) << "frame " << f;
                lowestAlpha = std::min(lowestAlpha, b.tree().Get(n)->image->tint.a);
            }
        }
        // The minimum is taken over all bubbles and frames, so this passes once a single bubble
        // has been seen more than half faded while still alive.
        EXPECT_LT(lowestAlpha, 0.5f);
    }
}

}  // namespace
