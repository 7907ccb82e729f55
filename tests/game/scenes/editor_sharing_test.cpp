// The editor's code and boards panels: a board copied as a code or a level text and pasted back, a
// damaged or hostile text refused in words, and the author's boards saved, replaced, loaded and
// deleted with a question first.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/text_input.h"
#include "game/data/board_code.h"
#include "game/data/board_link.h"
#include "game/editor/editor_links.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::HarnessOptions;

using testsupport::Click;
using testsupport::Editor;
using testsupport::InEditor;

// Both rows list eleven numbers although an odd row has ten cells, so row 1 ends in a filler 0.
// Put twice into one text, it makes the case that holds two levels.
constexpr const char* kTwoRows = "level 1 shots 5 rows 2\n1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 0\n";

// Goes in through the text input, as a platform paste would, and needs no open panel or focused
// field. The frame after it lets the editor act on the text before the caller reads the dump.
void Paste(GameHarness& h, const std::string& text) {
    h.loop().text().Pasted(text);
    h.Frames(1);
}

/// A board of three rows, unlike the fresh one.
void PaintABoard(GameHarness& h) {
    // The row comes first because r2c0 and r2c4 exist only once it is added to the fresh two. With
    // the ten extra shots the board ends at 3 rows and 40 shots, numbers the tests below rely on.
    Click(h, "AddRow");
    Click(h, "ChooseCode", "Code14");
    for (const char* cell : {"r2c0", "r2c4", "r1c9", "r0c10"}) Click(h, "PaintCell", cell);
    Click(h, "ChangeShots", "Shots+10");
}

// The code and the level text each bring the board back exactly, as one step that undo takes back.
TEST(EditorSharing, CopiedBoardsPasteBackExactly) {
    // A new harness for each way of copying, so neither the undo history nor the copied text
    // carries over from the round before.
    for (const char* copy : {"CopyCode", "CopyLevelText"}) {
        GameHarness h(InEditor());
        h.Frames(2);
        PaintABoard(h);
        const nlohmann::json before = Editor(h);
        Click(h, "OpenPanel", "Code");
        Click(h, copy);
        const std::string copied = h.loop().text().copied();
        // The code is compared whole with the one in the dump; for the level text only the header
        // line is checked here, and the cells are compared after pasting.
        if (std::string(copy) == "CopyCode")
            EXPECT_EQ(copied, before["boardCode"]);
        else
            EXPECT_EQ(copied.rfind("level 1 shots 40 rows 3\n", 0), 0u) << copied;
        Click(h, "ClosePanel");
        // Empties the board and drops its third row, so the paste has to restore the cells and the
        // row count; otherwise the comparison with `before` could pass without it.
        Click(h, "Clear");
        Click(h, "RemoveRow");
        // The spaces and line break around the copy must not matter, as text copied by hand often
        // brings some along.
        Paste(h, "  " + copied + "\n");
        const nlohmann::json after = Editor(h);
        EXPECT_EQ(after["cells"], before["cells"]) << copy;
        EXPECT_EQ(after["shots"], 40) << copy;
        EXPECT_EQ(after["panel"], nullptr) << "an opened board closes the panel";
        EXPECT_EQ(after["message"].get<std::string>().rfind("Board opened: 3 rows, 40 shots", 0), 0u);
        // A single undo leads to the cleared two-row board, not to a half-opened one.
        Click(h, "Undo");
        EXPECT_EQ(Editor(h)["rows"], 2) << "undo takes the opened board back";
    }
}

// Whatever is pasted or typed, the editor says what is wrong and keeps its board.
TEST(EditorSharing, DamagedAndHostileTextsAreRefusedInWords) {
    GameHarness h(InEditor());
    h.Frames(2);
    const std::string good = Editor(h)["boardCode"];
    std::string flipped = good;
    // Swaps one character behind the BW1- prefix; the choice between A and B makes sure it really
    // changes, whatever letter stood there.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    struct Case {
        // `says` is only the start of the expected message: rfind(says, 0) looks at position 0
        // alone.
        std::string text, says;
    };
    // The shortened code is held only to "The board code is", leaving the rest of the wording
    // open. The last case gives its length, 4 + 1 + 2 = 7 bytes, since without it the string would
    // end at the zero byte.
    const Case cases[] = {
        {flipped, "The board code is damaged"},
        {good.substr(0, good.size() - 5), "The board code is"},
        {"BW7-AAAA", "This board code is of version 7"},
        {"BW1-" + std::string(5000, 'A'), "The board code is too long"},
        {std::string(100000, 'x'), "The text is too long"},
        {"hello there", "Neither a board code nor a level's text"},
        {"level 1 shots 5 rows 3\n1 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 1 0 0\n0 0 0 1 0 0 0 0 0 0 0\n",
         "The board cannot be played: "},
        {std::string(2, ' ') + kTwoRows + "\n" + kTwoRows, "The text holds 2 levels"},
        {std::string("BW1-\0\xff\xfe", 7), "The board code"},
    };
    // All cases share one harness that has had no edit, so a refused text that changed a cell or
    // recorded an undo step would show in the checks below.
    const nlohmann::json cells = Editor(h)["cells"];
    for (const Case& c : cases) {
        Paste(h, c.text);
        const nlohmann::json ed = Editor(h);
        EXPECT_EQ(ed["panel"], "code") << c.says;
        EXPECT_EQ(ed["message"].get<std::string>().rfind(c.says, 0), 0u) << ed["message"];
        EXPECT_EQ(ed["cells"], cells) << c.says;
        EXPECT_FALSE(ed["canUndo"].get<bool>()) << c.says;
    }
}

// The code field takes typing: text while it has the focus, backspace, and enter opens the board.
TEST(EditorSharing, ATypedCodeOpensOnEnter) {
    GameHarness h(InEditor());
    h.Frames(2);
    PaintABoard(h);
    const nlohmann::json before = Editor(h);
    const std::string code = before["boardCode"];
    Click(h, "Clear");
    Click(h, "OpenPanel", "Code");
    engine::TextInput& text = h.loop().text();
    // Typed before any field has the focus, so it must be dropped and not turn up in the code
    // later.
    text.Typed("ignored");
    h.Frames(1);
    EXPECT_EQ(Editor(h)["typedCode"], "") << "no field has the focus";
    Click(h, "FocusField", "CodeField");
    EXPECT_EQ(Editor(h)["typing"], "code");
    text.Typed(code.substr(0, 20));
    h.Frames(1);
    // The code arrives in two parts over two frames, with "xy" too many. The backspace of this
    // same frame must act after the typed text and take the y; the one in the next frame takes the
    // x.
    text.Typed(code.substr(20) + "xy");
    text.FilterKeys([] {
        engine::KeyState k;
        k.pressed[static_cast<int>(engine::Key::kBackspace)] = true;
        return k;
    }());
    h.Frames(1);
    text.FilterKeys([] {
        engine::KeyState k;
        k.pressed[static_cast<int>(engine::Key::kBackspace)] = true;
        return k;
    }());
    h.Frames(1);
    EXPECT_EQ(Editor(h)["typedCode"], code);
    // Enter opens the typed board and also gives up the focus, so `active` is false afterwards.
    text.FilterKeys([] {
        engine::KeyState k;
        k.pressed[static_cast<int>(engine::Key::kEnter)] = true;
        return k;
    }());
    h.Frames(1);
    EXPECT_EQ(Editor(h)["cells"], before["cells"]);
    EXPECT_FALSE(text.active());

    // Typing that is under way ends with the scene (a link followed, say): the title's keys are
    // keys again.
    Click(h, "OpenPanel", "Code");
    Click(h, "FocusField", "CodeField");
    ASSERT_TRUE(text.active());
    h.loop().scenes().RequestLoad(0);
    h.Frames(2);
    EXPECT_EQ(h.scene(), 0);
    EXPECT_FALSE(text.active());
}

// Saving under a kept name and deleting ask first; no keeps what was kept.
TEST(EditorSharing, BoardsAreSavedLoadedAndDeletedWithAQuestionFirst) {
    GameHarness h(InEditor());
    h.Frames(2);
    Click(h, "OpenPanel", "Boards");
    // No name has been typed yet, so the save is refused with a message and no question is asked.
    Click(h, "SaveBoard");
    EXPECT_EQ(Editor(h)["message"].get<std::string>().rfind("A board's name", 0), 0u) << Editor(h)["message"];
    Click(h, "FocusField", "NameField");
    h.loop().text().Typed("Tower");
    h.Frames(1);
    Click(h, "SaveBoard");
    EXPECT_EQ(Editor(h)["boards"], nlohmann::json::array({"Tower"}));
    const nlohmann::json first = Editor(h)["cells"];
    Click(h, "ClosePanel");
    PaintABoard(h);
    const nlohmann::json second = Editor(h)["cells"];

    Click(h, "OpenPanel", "Boards");
    // The name field still holds "Tower" after the panel was closed, so this save meets the kept
    // board and asks.
    Click(h, "SaveBoard");
    EXPECT_EQ(Editor(h)["confirm"], "replace");
    Click(h, "Answer", "Close");  // "No"
    Click(h, "LoadBoard");
    EXPECT_EQ(Editor(h)["cells"], first) << "no left the kept board as it was";
    // Loading is an undoable step like pasting: undo brings back the painted board that the load
    // replaced.
    Click(h, "Undo");
    EXPECT_EQ(Editor(h)["cells"], second);

    Click(h, "OpenPanel", "Boards");
    Click(h, "ChooseBoard", "Board0");
    EXPECT_EQ(Editor(h)["boardName"], "Tower");
    Click(h, "SaveBoard");
    Click(h, "Answer", "Yes");
    EXPECT_EQ(Editor(h)["message"], "Saved \"Tower\"");
    Click(h, "DeleteBoard");
    EXPECT_EQ(Editor(h)["confirm"], "delete");
    Click(h, "Answer", "Yes");
    EXPECT_EQ(Editor(h)["boards"], nlohmann::json::array());
    EXPECT_FALSE(h.store().HasKey("AuthorBoard:Tower"));
    // Deleting leaves the name in the field, so loading it again must report that no such board is
    // kept.
    Click(h, "LoadBoard");
    EXPECT_EQ(Editor(h)["message"], "No board is named \"Tower\"");
}

// A link opens its board in the editor or in play, from any scene; a damaged one opens the editor
// with the code's message and leaves its board alone.
TEST(EditorSharing, LinksOpenTheirBoardInTheEditorOrInPlay) {
    std::string code;
    {
        // The painting harness lives only in this block; just the code string outlasts it, and
        // each link below starts in a harness of its own.
        GameHarness painter(InEditor());
        painter.Frames(2);
        PaintABoard(painter);
        code = Editor(painter)["boardCode"];
    }
    const std::string page = "https://example.org/play/bubblewall.html";
    std::string damaged = code;
    damaged[8] = damaged[8] == 'A' ? 'B' : 'A';
    struct Case {
        game::BoardLinkKind kind;
        std::string code;
        int scene;
        bool opened;
    };
    // Scene 3 is the editor and 1 the game. A play link that cannot be opened leads to 3 as well,
    // where its message can be read.
    const Case cases[] = {
        {game::BoardLinkKind::Edit, code, 3, true},
        {game::BoardLinkKind::Play, code, 1, true},
        {game::BoardLinkKind::Edit, damaged, 3, false},
        {game::BoardLinkKind::Play, "BW9-x", 3, false},
    };
    for (const Case& c : cases) {
        HarnessOptions o;
        o.scene = 0;
        // The test holds the session together with the harness, so it can hand it to OpenBoardLink
        // and read the draft and page address afterwards.
        o.editor = std::make_shared<game::editor::EditorSession>();
        GameHarness h(o);
        h.Frames(2);
        // An empty message means the board was opened. The scene changes only in later frames,
        // hence the wait that follows.
        const std::string message = game::editor::OpenBoardLink(*o.editor, h.loop().scenes(),
                                                                game::MakeBoardLink(page, c.kind, c.code));
        EXPECT_EQ(message.empty(), c.opened) << message;
        ASSERT_TRUE(h.RunUntil([&] { return h.scene() == c.scene; }, 2.0)) << c.code;
        EXPECT_EQ(o.editor->pageAddress, page);
        // A painted board has three rows; a refused link leaves the fresh draft with its two.
        EXPECT_EQ(o.editor->draft.rows(), c.opened ? 3 : 2);
        if (c.scene == 1) {
            ASSERT_TRUE(h.WaitBoardReady());
            ASSERT_TRUE(h.gx().layoutOverride && h.gx().layoutOverride->fromEditor);
            EXPECT_EQ(h.gx().launcher.BubbleCount, 40) << "the link's shots";
            // The harness began at the title, yet leaving the trial must lead to the editor, as
            // the board came from there.
            h.gx().LoadLastScene();
            ASSERT_TRUE(h.RunUntil([&] { return h.scene() == 3; }, 2.0))
                << "a linked trial leads to the editor";
        } else if (!c.opened) {
            h.Frames(1);
            EXPECT_EQ(Editor(h)["panel"], "code");
            EXPECT_EQ(Editor(h)["message"], message);
            // Among the refused cases the edit link carries the damaged code and the play link the
            // unknown version, so the kind is enough to pick the expected words.
            EXPECT_NE(message.find(c.kind == game::BoardLinkKind::Edit ? "damaged" : "version 9"),
                      std::string::npos)
                << message;
        }
    }
}

}  // namespace
