// Start-up and the board build: saved values, screen shape, the board of a level, the slide and
// board ready with its tutorial rule.
#include <gtest/gtest.h>

#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/grid.h"
#include "game/data/bubble_layout_data.h"
#include "tests/support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;
using testsupport::MakeLayout;

// Every cell is filled and the row lengths alternate: even rows carry 11 codes, odd rows 10.
// Rows(2) gives one of each.
std::vector<std::string> Rows(int count) {
    std::vector<std::string> rows;
    for (int r = 0; r < count; ++r) rows.push_back(r % 2 ? "1 2 3 4 1 2 3 4 1 2" : "1 2 3 4 1 2 3 4 1 2 3");
    return rows;
}

// The harness gets no options, so the values checked are the defaults. The level reached is then
// 1, which opens the first tutorial.
TEST(StartUp, EmptyStoreGivesDefaultsAndTheFirstTutorial) {
    GameHarness h;
    game::GameExplorer& g = h.gx();
    EXPECT_EQ(g.progress.LevelIndex, 1);
    EXPECT_EQ(g.progress.goldCounter, 1000);
    EXPECT_EQ(g.progress.starTotal, 0);
    EXPECT_EQ(g.props.indexSpecial, (std::array<int, 4>{0, 0, 0, 0}));
    const auto dump = h.Dump();
    EXPECT_EQ(dump["tMP_Texts"][2], "1000");
    EXPECT_EQ(dump["tMP_Texts"][5], "0/35");
    EXPECT_EQ(dump["tMP_Texts"][6], "Level 1");
    ASSERT_TRUE(h.WaitBoardReady());
    // A ready board stays disabled while the tutorial panel is open; the level 5 case below has it
    // enabled with the panel shut.
    EXPECT_FALSE(g.enabled);
    EXPECT_TRUE(h.tree().Get(g.scene.CanvasUI[game::kTutorialPanel])->activeSelf);
    EXPECT_EQ(h.tree().Get(g.scene.graphic[game::kTutorialPlayer])->effect->animation, "wanfa_1");
    EXPECT_EQ(g.launcher.BubbleCount, game::BubbleLayoutData::GetLevelBubbleCount(1));
}

TEST(StartUp, ChosenLevelIsBuiltAndNoTutorialBeyondLevelThree) {
    HarnessOptions o;
    o.level = 5;
    // The level reached, 40, differs from the level chosen, 5, so the label shows which one picks
    // the board. Being past level three, 40 also keeps the tutorial away.
    o.ints = {{"LevelIndex", 40}};
    GameHarness h(o);
    game::GameExplorer& g = h.gx();
    EXPECT_EQ(h.Dump()["tMP_Texts"][6], "Level 5");
    ASSERT_TRUE(h.WaitBoardReady());
    EXPECT_TRUE(g.enabled);
    EXPECT_FALSE(h.tree().Get(g.scene.CanvasUI[game::kTutorialPanel])->activeSelf);
}

TEST(StartUp, TutorialFollowsTheLevelReachedNotTheLevelPlayed) {
    HarnessOptions o;
    o.level = 30;
    // Level 30 is on the board, but the level reached is 2, and that picks the animation wanfa_2.
    o.ints = {{"LevelIndex", 2}};
    GameHarness h(o);
    ASSERT_TRUE(h.WaitBoardReady());
    EXPECT_EQ(h.tree().Get(h.gx().scene.graphic[game::kTutorialPlayer])->effect->animation, "wanfa_2");
}

TEST(StartUp, SavedPropsMarkOnlySlotsHoldingExactlyOne) {
    HarnessOptions o;
    // Slots 2 and 3 differ in the saved number: 1 earns the owned sprite, 2 does not. The 2 is
    // still loaded unchanged into indexSpecial, so a missing mark does not mean a lost value.
    o.ints = {{"IndexSpecial_2", 1}, {"IndexSpecial_3", 2}, {"vs_1", 2}, {"vs_0", 1}};
    GameHarness h(o);
    game::GameExplorer& g = h.gx();
    auto markOf = [&](int slot) {
        return h.tree().Get(h.tree().ChildAt(g.scene.Buttons[slot], 0))->image->sprite;
    };
    EXPECT_EQ(markOf(2), g.scene.GetSprite[game::kSlotOwnedSprite]);
    EXPECT_NE(markOf(3), g.scene.GetSprite[game::kSlotOwnedSprite]);
    EXPECT_EQ(g.props.indexSpecial[3], 2);
    EXPECT_TRUE(g.props.vs[0]);
    EXPECT_FALSE(g.props.vs[1]);  // only exactly 1 reads as shown
}

TEST(StartUp, LevelNumbersOutsideTheCatalogueAreClamped) {
    struct Case {
        int levelIndex, saved;
        const char* label;
    };
    // A saved 0 leaves the choice to LevelIndex: 99999 becomes 2160, the last level, and 0 becomes
    // 1. The saved -3 and 5000 win over LevelIndex although they are out of range: -3 gives level
    // 1, not 7.
    const Case cases[] = {
        {0, 0, "Level 1"}, {99999, 0, "Level 2160"}, {7, -3, "Level 1"}, {7, 5000, "Level 2160"}};
    for (const Case& c : cases) {
        HarnessOptions o;
        o.ints = {{"LevelIndex", c.levelIndex}, {"SavedLevelIndex", c.saved}};
        GameHarness h(o);
        EXPECT_EQ(h.Dump()["tMP_Texts"][6], c.label) << c.levelIndex << " " << c.saved;
    }
}

TEST(StartUp, RadiiFollowTheScreenShape) {
    struct Case {
        float w, h, factor;
        float match;
    };
    // The first screen has the ratio 0.5625 and factor 1. The narrower 1080 by 2400 is 0.45, and
    // 0.45 / 0.5625 = 0.8, so its radii shrink to 0.2 and 0.56. The wider 1536 by 2048 keeps
    // factor 1 and turns the canvas match from 0 to 1 instead.
    const Case cases[] = {{1242, 2208, 1.0f, 0.0f},
                          {1080, 2400, (1080.0f / 2400.0f) / 0.5625f, 0.0f},
                          {1536, 2048, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        HarnessOptions o;
        o.screen = {c.w, c.h};
        GameHarness h(o);
        EXPECT_NEAR(h.gx().grid.board.bubbleRadius, 0.25f * c.factor, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(h.gx().grid.board.bombRadius, 0.7f * c.factor, 1e-5) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(h.tree().Get(h.tree().Find("Canvas"))->canvas->matchWidthOrHeight, c.match);
    }
}

TEST(BoardBuild, RealLevelBoard) {
    HarnessOptions o;
    o.level = 1;
    GameHarness h(o);
    game::GameExplorer& g = h.gx();
    const game::LayoutView layout = game::BubbleLayoutData::GetLayoutData(1);
    // ASSERT, because the loops below index the array by the layout's rows.
    ASSERT_EQ(static_cast<int>(g.grid.BubbleDragonArray.size()), layout.rows());
    int bubbles = 0;
    for (int r = 0; r < layout.rows(); ++r) {
        for (int c = 0; c < 11; ++c) {
            const int code = layout.cell(r, c);
            const engine::Node* n = h.tree().Get(g.grid.BubbleDragonArray[r][c]);
            if (code == 0) {
                EXPECT_EQ(n, nullptr);
                continue;
            }
            ++bubbles;
            ASSERT_NE(n, nullptr);
            const game::Bubble* b = n->Get<game::Bubble>();
            EXPECT_EQ(b->colourIndex, game::Bubble::ColourSetOfCode(code));
            EXPECT_EQ(b->Row, r);
            EXPECT_EQ(b->Col, c);
            EXPECT_EQ(n->localPosition, game::board::CalculateBubblePosition(g.grid, r, c));
        }
    }
    ASSERT_TRUE(h.WaitBoardReady());
    EXPECT_EQ(static_cast<int>(g.grid.board.bubbleTotal), bubbles);
}

TEST(BoardBuild, SlideStartsAndEndsByTheRowCount) {
    struct Case {
        int rows;
        float offsetRows;
    };
    // offsetRows is the row count less 19: 21 rows give 2, and 2 rows give -17. The offset moves
    // both ends of the slide alike, so the board travels 1200 units in each case.
    const Case cases[] = {{19, 0}, {21, 2}, {2, -17}};
    for (const Case& c : cases) {
        HarnessOptions o;
        o.layout = MakeLayout(Rows(c.rows), 30);
        GameHarness h(o);
        game::GameExplorer& g = h.gx();
        const float offset = g.grid.board.gridHeight * c.offsetRows;
        EXPECT_NEAR(h.tree().Get(g.scene.Checkerboard)->localPosition.y, 3000.0f + offset, 1e-2) << c.rows;
        ASSERT_TRUE(h.WaitBoardReady());
        EXPECT_FLOAT_EQ(h.tree().Get(g.scene.Checkerboard)->localPosition.y, 1800.0f + offset) << c.rows;
    }
}

TEST(BoardBuild, BoardIsReadyOneFrameAfterOneSecond) {
    HarnessOptions o;
    o.layout = MakeLayout(Rows(19), 30);
    // Level 10 is past the tutorials. With a tutorial open, g.enabled would stay false and the
    // loop below would run to its limit.
    o.ints = {{"LevelIndex", 10}};
    GameHarness h(o);
    game::GameExplorer& g = h.gx();
    int frames = 0;
    // The limit of 400 ends the loop if the board is never enabled, and the range check on frames
    // then fails instead of the test hanging.
    while (!g.enabled && frames < 400) {
        h.Frames(1);
        ++frames;
    }
    // One second of 1/120 s frames is 120 frames; the slide notices t >= 1 in the next step.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 122);
    EXPECT_GT(g.grid.board.yDiff, 0.0f);
    // The last of 19 rows has index 18, an even row, so column 10 exists and holds a bubble. With
    // an even number of rows that cell would be empty.
    const auto& lowestRow = g.grid.BubbleDragonArray.back();
    EXPECT_FLOAT_EQ(g.grid.board.yLowest, h.tree().WorldPosition(lowestRow[10]).y);
    EXPECT_FALSE(h.tree().Get(g.scene.CanvasUI[game::kAimingOverlay])->activeSelf);
}

}  // namespace
