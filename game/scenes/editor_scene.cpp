// The editor's layout, in canvas units (1242 x 2208, origin at the centre), top to bottom: the bar
// with the way back, the code and boards panels' buttons and "Play"; the board, kVisibleRows rows at a time;
// the problem line; the row buttons; the palette in two rows; the edit buttons; the shots; the rating.
#include "game/scenes/editor_scene.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "game/art/palette.h"
#include "game/data/cell_codes.h"
#include "game/scenes/editor_panels.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using editor::LevelEditor;
using engine::NodeRef;
using engine::SceneTree;

constexpr float kCell = 92.0f;
// 0.866 is the sine of 60 degrees: with neighbouring rows shifted by half a cell, bubbles of width
// kCell just touch. The step comes to about 79.7.
constexpr float kRowStep = kCell * 0.866f;
constexpr float kBoardTop = 850.0f;  ///< the centre of the top row shown
constexpr float kPaletteStep = 106.0f;

/// A view slot's place; its x follows the board row it shows (LevelEditor::ShowBoard).
engine::Vec2 CellPlace(int viewRow, int col) {
    // Column 5 is the centre of the row, so columns 0 and 10 stand at x = -460 and 460. View row 0
    // is at y = 850 and view row 1 at about 770.3.
    return {(static_cast<float>(col) - 5.0f) * kCell, kBoardTop - static_cast<float>(viewRow) * kRowStep};
}

}  // namespace

// The controller comes first because every button made here calls back into it. The cell sprites
// are set before the palette, which reads them, and the rest follows in drawing order, from the
// background to the panels that cover everything.
LevelEditor& BuildEditorScene(SceneTree& tree, const art::ArtLibrary& art,
                              std::shared_ptr<editor::EditorSession> session) {
    const NodeRef controllerNode = tree.Create("LevelEditor");
    LevelEditor& ed = tree.Add<LevelEditor>(controllerNode);
    ed.session = std::move(session);
    // The cell code is the index in both arrays. Code 0, the eraser, has no bubble and gets the
    // ring below.
    for (int code = 1; code <= kMaxCellCode; ++code)
        ed.cellSprites[static_cast<size_t>(code)] = art.bubbles[static_cast<size_t>(code)];
    ed.cellSprites[0] = art.ring;
    // Hands the controller the same spacing CellPlace uses, so that cells it moves stay on this
    // grid.
    ed.cellStep = kCell;
    LevelEditor* e = &ed;

    const NodeRef canvas = tree.Create("Canvas");
    tree.Get(canvas)->canvas = FrontEndCanvasScaler(tree);
    // Far wider than the 1242 of the layout, so that a wide window does not show bare edges.
    MakeImage(tree, canvas, "Background", {0, 0}, {4000, 2208}, art.background);
    AnchorToCanvasEdges(tree, canvas, {"Background"}, {}, {});

    // ---- the bar ----
    MakeButton(tree, canvas, "Close", {-470, 1030}, {260, 110}, art.button, "Back", "LeaveEditor",
               [e](NodeRef) { e->LeaveEditor(); });
    MakeButton(tree, canvas, "Code", {-155, 1030}, {290, 110}, art.button, "Code", "OpenPanel",
               [e](NodeRef) { e->OpenPanel(editor::EditorPanel::kCode); });
    MakeButton(tree, canvas, "Boards", {155, 1030}, {290, 110}, art.button, "Boards", "OpenPanel",
               [e](NodeRef) { e->OpenPanel(editor::EditorPanel::kBoards); });
    MakeButton(tree, canvas, "Play", {470, 1030}, {260, 110}, art.buttonAlt, "Play", "PlayBoard",
               [e](NodeRef) { e->PlayBoard(); });
    ed.rowsText = MakeLabel(tree, canvas, "RowsText", {0, 935}, {1100, 60}, "", 38.0f,
                            engine::Color::FromRgba8(200, 210, 255));

    // ---- the board ----
    MakeImage(tree, canvas, "BoardBack", {0, kBoardTop - 6.0f * kRowStep},
              {11.0f * kCell + 40.0f, static_cast<float>(LevelEditor::kVisibleRows) * kRowStep + 40.0f},
              art::WhiteSprite(), engine::Color{0.02f, 0.03f, 0.1f, 0.55f});
    // The band, the cells and the ring share this parent. Their order is the drawing order: the
    // band lies behind the cells, the ring over them.
    const NodeRef board = MakeNode(tree, canvas, "Board", {0, 0});
    ed.problemBand = MakeImage(tree, board, "ProblemRow", {0, 0}, {11.0f * kCell + 30.0f, kRowStep},
                               art::WhiteSprite(), engine::Color{0.9f, 0.15f, 0.2f, 0.35f});
    for (int viewRow = 0; viewRow < LevelEditor::kVisibleRows; ++viewRow) {
        for (int col = 0; col < kLayoutColumns; ++col) {
            // Slots run row by row, in the order the cells are pushed, so ed.cells[slot] is the
            // button that paints that slot. With 11 columns, view row 2 and column 3 give slot 25.
            // It is a place in the view, not a board row, so scrolling does not change it.
            const int slot = viewRow * kLayoutColumns + col;
            // All cells carry the same name; only the slot captured by value tells them apart. The
            // size is 4 below the step, which leaves a thin gap between neighbours.
            ed.cells.push_back(MakeButton(tree, board, "cell", CellPlace(viewRow, col),
                                          {kCell - 4.0f, kCell - 4.0f}, art.ring, "", "PaintCell",
                                          [e, slot](NodeRef) { e->PaintCell(slot); }));
        }
    }
    // At kCell + 16 the ring is 108 wide and stands 10 units clear of the 88-wide cell on every
    // side.
    ed.problemRing = MakeImage(tree, board, "ProblemCell", {0, 0}, {kCell + 16.0f, kCell + 16.0f}, art.ring,
                               engine::Color{1.0f, 0.2f, 0.25f, 1.0f});
    ed.problemText = MakeLabel(tree, canvas, "ProblemText", {0, -150}, {1200, 70}, "", 42.0f,
                               engine::Color::FromRgba8(255, 190, 190));

    // ---- rows ----
    struct Action {
        const char* name;
        const char* caption;
        // The two scroll entries share one handler name, as they differ only in the argument their
        // click passes.
        const char* handler;
        std::function<void(NodeRef)> click;
    };
    // Half a view per press, so some rows stay in sight. The minus applies before the division and
    // integer division cuts towards zero, so both ways move equally: 13 visible rows would give -6
    // and 6.
    const Action rowActions[] = {
        {"ScrollUp", "Up", "ScrollRows", [e](NodeRef) { e->Scroll(-LevelEditor::kVisibleRows / 2); }},
        {"ScrollDown", "Down", "ScrollRows", [e](NodeRef) { e->Scroll(LevelEditor::kVisibleRows / 2); }},
        {"AddRow", "+ Row", "AddRow", [e](NodeRef) { e->AddRow(); }},
        {"RemoveRow", "- Row", "RemoveRow", [e](NodeRef) { e->RemoveRow(); }},
    };
    // The count must match the table above. Centres fall at -450, -150, 150 and 450, with 30
    // between the buttons.
    for (int i = 0; i < 4; ++i) {
        const Action& a = rowActions[i];
        MakeButton(tree, canvas, a.name, {-450.0f + 300.0f * static_cast<float>(i), -245}, {270, 100},
                   art.button, a.caption, a.handler, a.click);
    }

    // ---- the palette: the eraser and codes 1..10, then codes 11..21 ----
    for (int code = 0; code <= kMaxCellCode; ++code) {
        const int line = code <= 10 ? 0 : 1;
        const int place = code <= 10 ? code : code - 11;
        const engine::Vec2 at{(static_cast<float>(place) - 5.0f) * kPaletteStep,
                              -360.0f - static_cast<float>(line) * kPaletteStep};
        const NodeRef b = MakeButton(tree, canvas, "Code" + std::to_string(code), at, {kCell, kCell},
                                     ed.cellSprites[static_cast<size_t>(code)], code == 0 ? "X" : "",
                                     "ChooseCode", [e, code](NodeRef) { e->ChooseCode(code); });
        // Stored by code, so the button of a chosen code is found without a search.
        ed.palette[static_cast<size_t>(code)] = b;
    }
    ed.paletteRing = MakeImage(tree, canvas, "PaletteChoice", {0, 0}, {kCell + 18.0f, kCell + 18.0f},
                               art.ring, art::kGold);

    // ---- edits ----
    const Action edits[] = {
        {"Undo", "Undo", "Undo", [e](NodeRef) { e->Undo(); }},
        {"Redo", "Redo", "Redo", [e](NodeRef) { e->Redo(); }},
        {"Mirror", "Mirror", "Mirror", [e](NodeRef) { e->Mirror(); }},
        {"Clear", "Clear", "Clear", [e](NodeRef) { e->Clear(); }},
    };
    for (int i = 0; i < 4; ++i) {
        const Action& a = edits[i];
        MakeButton(tree, canvas, a.name, {-450.0f + 300.0f * static_cast<float>(i), -580}, {270, 100},
                   art.button, a.caption, a.handler, a.click);
    }

    // ---- shots ----
    const std::pair<const char*, int> steps[] = {{"-10", -10}, {"-1", -1}, {"+1", 1}, {"+10", 10}};
    // Matched by index with the steps above. The wider gap in the middle, from -255 to 255, holds
    // the 460-wide shots label.
    const float stepX[] = {-500, -330, 330, 500};
    for (int i = 0; i < 4; ++i) {
        // Copied out of the local table, which no longer exists when the button is pressed.
        const int delta = steps[i].second;
        MakeButton(tree, canvas, std::string("Shots") + steps[i].first, {stepX[i], -700}, {150, 100},
                   art.button, steps[i].first, "ChangeShots", [e, delta](NodeRef) { e->ChangeShots(delta); });
    }
    ed.shotsText = MakeLabel(tree, canvas, "ShotsText", {0, -700}, {460, 90}, "", 60.0f);

    // ---- the rating ----
    MakeImage(tree, canvas, "RatingBar", {0, -800}, {1000, 34}, art::WhiteSprite(),
              engine::Color{0.1f, 0.12f, 0.3f, 0.9f});
    // The same place and size as the bar behind it, so a full rating covers the bar exactly.
    ed.ratingFill =
        MakeImage(tree, canvas, "RatingFill", {0, -800}, {1000, 34}, art::WhiteSprite(), art::kGold);
    tree.Get(ed.ratingFill)->image->fillMethod = engine::FillMethod::kHorizontal;
    for (size_t i = 0; i < ed.ratingLines.size(); ++i) {
        // Lines stand at -880, -960, -1040 and so on. A fourth would be centred at -1120, below
        // the layout's edge at -1104.
        ed.ratingLines[i] = MakeLabel(tree, canvas, "Rating" + std::to_string(i),
                                      {0, -880.0f - 80.0f * static_cast<float>(i)}, {1200, 70}, "", 44.0f);
    }
    // Last, so that the open panels are drawn over all the controls above.
    BuildEditorPanels(tree, canvas, art, ed);
    return ed;
}

}  // namespace game::scenes
