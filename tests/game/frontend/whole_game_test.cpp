// The whole game from its first scene: title, a level won with one shot, the next level, back
// to the map, the won level chosen there and played again.
#include <gtest/gtest.h>

#include "engine/scene/scene_tree.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace {

using frontendtest::Controller;
using frontendtest::WithRecord;
using testsupport::GameHarness;

std::string LevelLabel(GameHarness& h) {
    return h.Dump()["tMP_Texts"][6];
}

TEST(WholeGame, TitleThenAWinThenTheMapThenTheWonLevelAgain) {
    testsupport::HarnessOptions o = WithRecord({{1, 3}, {2, 2}, {3, 1}, {4, 3}});
    o.ints = {{"LevelIndex", 5}, {"SavedLevelIndex", 3}};
    // One row with a gap straight above the launcher: a shot straight up completes the row.
    o.layout = testsupport::MakeLayout({"1 1 1 1 1 0 1 1 1 1 1"}, 10);
    GameHarness h(o);
    EXPECT_FALSE(h.store().HasKey("SavedLevelIndex"));

    ASSERT_TRUE(h.Click("PlayGame"));
    ASSERT_TRUE(h.WaitBoardReady());
    EXPECT_EQ(LevelLabel(h), "Level 5");
    const engine::Vec3 launcher = h.tree().WorldPosition(h.gx().launcher.StringBubble);
    h.Press(h.ScreenOf({launcher.x, launcher.y + 3.0f, 0.0f}));
    h.Frames(2);
    h.Release();
    ASSERT_TRUE(h.RunUntil([&] { return h.store().GetInt("LevelIndex", 0) == 6; }));
    EXPECT_TRUE((*game::Loading::levelPassed)[5]);

    ASSERT_TRUE(h.RunUntil([&] { return h.HasGameScene() && LevelLabel(h) == "Level 6" && h.gx().enabled; }));
    ASSERT_TRUE(h.Click("LoadLastScene"));
    h.Frames(1);
    ASSERT_EQ(h.scene(), 2);
    auto dump = h.Dump();
    EXPECT_EQ(dump["highlighted"], 6);
    for (const auto& button : dump["shownButtons"]) {
        if (button["level"] == 5) {
            EXPECT_EQ(button["look"], "open");
        }
    }

    ASSERT_TRUE(h.Click("LevelMapButton", "5"));
    EXPECT_EQ(h.store().GetInt("SavedLevelIndex", 0), 5);
    EXPECT_EQ(h.Dump()["_Texts"][1], "Lv 5");
    ASSERT_TRUE(h.Click("PlayGame"));
    ASSERT_TRUE(h.WaitBoardReady());
    EXPECT_EQ(LevelLabel(h), "Level 5");
    EXPECT_EQ(h.store().GetInt("LevelIndex", 0), 6);
}

}  // namespace
