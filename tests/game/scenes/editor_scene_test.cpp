// The level editor's scene: reached from the title, edited through its buttons, its checks, and
// the board played in the game scene and back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/input.h"
#include "engine/platform/script.h"
#include "engine/scene/scene_tree.h"
#include "game/frontend/keyboard_focus.h"
#include "game/progress/level_end.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

using testsupport::Click;
using testsupport::Editor;
using testsupport::InEditor;

TEST(EditorScene, TheTitlesCreateButtonOpensIt) {
    testsupport::ResetProcessStatics();
    HarnessOptions o;
    o.scene = 0;
    GameHarness h(o);
    h.Frames(2);
    Click(h, "OpenEditor");
    h.Frames(1);
    EXPECT_EQ(h.scene(), 3);
    EXPECT_EQ(Editor(h)["rows"], 2);
}

// Each button does its edit on the board the dump shows, and undo takes it back.
TEST(EditorScene, ButtonsEditTheBoard) {
    GameHarness h(InEditor());
    h.Frames(2);
    Click(h, "ChooseCode", "Code12");
    Click(h, "PaintCell", "r1c3");
    EXPECT_EQ(Editor(h)["cells"][1][3], 12);
    Click(h, "AddRow");
    Click(h, "PaintCell", "r2c0");
    EXPECT_EQ(Editor(h)["rows"], 3);
    EXPECT_EQ(Editor(h)["cells"][2][0], 12);
    Click(h, "Mirror");
    EXPECT_EQ(Editor(h)["cells"][2][10], 12);
    EXPECT_EQ(Editor(h)["cells"][1][6], 12);
    Click(h, "ChangeShots", "Shots+10");
    Click(h, "ChangeShots", "Shots-1");
    EXPECT_EQ(Editor(h)["shots"], 39);
    Click(h, "Undo");
    Click(h, "Undo");
    Click(h, "Undo");
    EXPECT_EQ(Editor(h)["cells"][2][0], 12) << "the mirror is undone";
    Click(h, "Redo");
    EXPECT_EQ(Editor(h)["cells"][2][10], 12);
    Click(h, "ChooseCode", "Code0");
    Click(h, "PaintCell", "r2c10");
    Click(h, "RemoveRow");
    EXPECT_EQ(Editor(h)["rows"], 2);
    Click(h, "Clear");
    EXPECT_EQ(Editor(h)["cells"][0][0], 0);
    EXPECT_TRUE(Editor(h)["canUndo"].get<bool>());
}

// Rows added past the view scroll it; an odd board row keeps its half-cell shift whichever view row
// shows it.
TEST(EditorScene, ScrolledRowsKeepTheirOffsets) {
    GameHarness h(InEditor());
    h.Frames(2);
    for (int i = 0; i < 12; ++i) Click(h, "AddRow");
    ASSERT_EQ(Editor(h)["firstRow"], 1);
    auto x = [&](const char* name) { return h.tree().WorldPosition(h.tree().Find(name)).x; };
    EXPECT_GT(x("r1c0"), x("r2c0"));
    EXPECT_FLOAT_EQ(x("r13c0"), x("r1c0"));
    Click(h, "ScrollRows", "ScrollUp");
    EXPECT_EQ(Editor(h)["firstRow"], 0);
    EXPECT_FLOAT_EQ(x("r0c0"), x("r2c0"));
    EXPECT_GT(x("r1c0"), x("r0c0"));
}

// A board the game could not build is refused, with the place shown: an empty row, then a bubble
// that hangs from nothing.
TEST(EditorScene, PlayIsRefusedWhileTheBoardHasAProblem) {
    GameHarness h(InEditor());
    h.Frames(2);
    Click(h, "AddRow");
    Click(h, "AddRow");
    Click(h, "ChooseCode", "Code4");
    Click(h, "PaintCell", "r3c5");
    nlohmann::json problem = Editor(h)["problem"];
    EXPECT_EQ(problem["row"], 2);
    EXPECT_TRUE(h.tree().IsActiveInHierarchy(h.tree().Find("ProblemRow")));
    Click(h, "PaintCell", "r2c9");
    problem = Editor(h)["problem"];
    EXPECT_EQ(problem["cell"], nlohmann::json::array({3, 5}));
    EXPECT_EQ(
        problem["message"].get<std::string>().rfind("The bubble at row 3, column 5 hangs from nothing", 0),
        0u)
        << problem["message"];
    EXPECT_TRUE(h.tree().IsActiveInHierarchy(h.tree().Find("ProblemCell")));
    EXPECT_EQ(Editor(h)["rating"], nullptr) << "a board that cannot be played is not rated";
    Click(h, "PlayBoard");
    h.Frames(2);
    EXPECT_EQ(h.scene(), 3);
    Click(h, "PaintCell", "r2c5");
    EXPECT_EQ(Editor(h)["problem"], nullptr);
    EXPECT_FALSE(h.tree().IsActiveInHierarchy(h.tree().Find("ProblemCell")));
}

// Play builds the board in the game scene as --layout does; the way out, and a win, lead back to
// the editor with the board and its history, and the catalogue's progress is left as it was.
TEST(EditorScene, PlayedBoardComesBackIntactAndRecordsNoProgress) {
    GameHarness h(InEditor());
    h.Frames(2);
    Click(h, "ChooseCode", "Code5");
    Click(h, "PaintCell", "r0c4");
    const nlohmann::json before = Editor(h);
    const nlohmann::json storeBefore = h.Dump()["store"];
    Click(h, "PlayBoard");
    ASSERT_TRUE(h.RunUntil([&] { return h.HasGameScene(); }));
    ASSERT_TRUE(h.WaitBoardReady());
    EXPECT_EQ(h.gx().launcher.BubbleCount, 30);
    EXPECT_EQ(h.gx().grid.board.bubbleTotal, 21.0f) << "the 11 + 10 bubbles of the two rows";
    ASSERT_TRUE(h.gx().layoutOverride && h.gx().layoutOverride->fromEditor);

    // A win of the trial: the level end's way on.
    h.gx().StartCoroutine(game::progress::LoadNextSceneWithDelay(h.gx().progress, h.gx().pendingWin,
                                                                 h.gx().tally, h.gx().services));
    ASSERT_TRUE(h.RunUntil([&] { return h.scene() == 3; }, 5.0));
    h.Frames(1);
    nlohmann::json after = Editor(h);
    for (const char* key : {"cells", "shots", "rows", "revision", "canUndo", "code"})
        EXPECT_EQ(after[key], before[key]) << key;
    for (const char* key : {"LevelIndex", "StarTotal", "LevelPassed", "AdditionalIntData", "best_1"})
        EXPECT_EQ(h.Dump()["store"].value(key, nlohmann::json()), storeBefore.value(key, nlohmann::json()))
            << key;

    Click(h, "PlayBoard");
    ASSERT_TRUE(h.RunUntil([&] { return h.HasGameScene(); }));
    h.gx().LoadLastScene();
    ASSERT_TRUE(h.RunUntil([&] { return h.scene() == 3; }, 2.0));
    h.Frames(1);
    EXPECT_EQ(Editor(h)["cells"], before["cells"]);
}

// Tab walks every button of the editor, and of each of its panels and the question, so the
// keyboard reaches every control.
TEST(EditorScene, TabReachesEveryButton) {
    GameHarness h(InEditor());
    h.Frames(2);
    h.store().SetString("AuthorBoard:Tower", Editor(h)["boardCode"].get<std::string>());
    auto walk = [&](const std::string& what) {
        std::set<std::string> buttons;
        h.tree().WalkActive([&](engine::NodeRef ref, engine::Node& n) {
            if (n.button && n.button->interactable &&
                engine::ScriptRunner::FindClickTarget(h.loop(), {h.tree().PathOf(ref)}))
                buttons.insert(h.tree().PathOf(ref));
        });
        game::KeyboardFocus focus;
        engine::KeyState tab;
        tab.pressed[static_cast<int>(engine::Key::kTab)] = true;
        std::set<std::string> reached;
        for (size_t i = 0; i < buttons.size() + 2; ++i) {
            focus.Apply(h.loop(), tab, false);
            reached.insert(h.tree().PathOf(focus.focused()));
        }
        for (const std::string& b : buttons) EXPECT_TRUE(reached.count(b)) << what << ": " << b;
        return buttons.size();
    };
    EXPECT_GT(walk("the editor"), 22u + 4u + 4u + 4u + 4u) << "the palette, rows, edits, shots, the bar";
    Click(h, "OpenPanel", "Code");
    EXPECT_GE(walk("the code panel"), 6u) << "copy code and text, the field, paste, open, close";
    Click(h, "ClosePanel");
    Click(h, "OpenPanel", "Boards");
    EXPECT_GE(walk("the boards panel"), 8u) << "the field, a board, the pages, save, load, delete, close";
    Click(h, "ChooseBoard", "Board0");
    Click(h, "DeleteBoard");
    EXPECT_EQ(walk("the question"), 2u) << "yes and no, and nothing beneath";
}

}  // namespace
