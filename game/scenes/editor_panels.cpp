/*
 * Builds the level editor's code panel, its boards panel and the yes/no question, and leaves the
 * node refs the editor works with in the LevelEditor passed in. Nothing is decided here: each
 * button's handler holds a pointer to that editor and calls one of its methods, so the editor must
 * stay at the same address for as long as the buttons can be pressed. Vertical places in the two
 * large panels are counted down from the line under the title band.
 */
#include "game/scenes/editor_panels.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "game/art/palette.h"
#include "game/art/ui_sprites.h"
#include "game/scenes/ui_builder.h"

namespace game::scenes {

namespace {

using editor::EditorField;
using editor::EditorPanel;
using editor::LevelEditor;
using engine::NodeRef;
using engine::SceneTree;
using engine::Vec2;

// The width leaves 60 units on each side of a kWide control: (1160 - 1040) / 2.
constexpr Vec2 kPanelSize{1160, 1460};
constexpr float kWide = 1040.0f;

NodeRef Panel(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, const char* name,
              const char* title) {
    return MakeBandedPanel(tree, canvas, name, kPanelSize, title,
                           art.ui.Panel(kPanelSize, art::ui::kBandBlue), art::ui::kTitleBand);
}

/// A field: a wide button whose caption shows the text typed, left-aligned.
NodeRef Field(SceneTree& tree, NodeRef box, const char* name, float y, std::function<void(NodeRef)> click) {
    // The button starts with an empty caption of its own; the typed text goes into the separate
    // label made below, which can be left-aligned.
    const NodeRef field = MakeButton(tree, box, name, {0, y}, {kWide, 104}, art::WhiteSprite(), "",
                                     "FocusField", std::move(click));
    tree.Get(field)->image->tint = engine::Color{0.04f, 0.05f, 0.16f, 0.9f};
    // The label is returned, not the button, so codeField and nameField refer to the text node. It
    // is 40 narrower than the button, a margin of 20 at each end.
    return MakeLabel(tree, field, "Text", {0, 0}, {kWide - 40.0f, 90}, "", 40.0f,
                     engine::Color::FromRgba8(230, 236, 255), engine::HAlign::kLeft);
}

NodeRef Message(SceneTree& tree, NodeRef box, float y) {
    return MakeLabel(tree, box, "Message", {0, y}, {kWide, 160}, "", 38.0f,
                     engine::Color::FromRgba8(255, 214, 150));
}

}  // namespace

void BuildEditorPanels(SceneTree& tree, NodeRef canvas, const art::ArtLibrary& art, LevelEditor& ed) {
    LevelEditor* e = &ed;
    // y grows upwards from the panel's centre, so this is half the height, 730, less the title
    // band.
    const float top = kPanelSize.y * 0.5f - art::ui::kTitleBand;

    // ---- the code panel ----
    ed.codePanel = Panel(tree, canvas, art, "CodePanel", "Board code");
    NodeRef box = PanelBox(tree, ed.codePanel);
    ed.codeText = MakeLabel(tree, box, "Code", {0, top - 230}, {kWide, 400}, "", 36.0f,
                            engine::Color::FromRgba8(200, 230, 255));
    MakeButton(tree, box, "CopyCode", {-360, top - 540}, {330, 104}, art.button, "Copy code", "CopyCode",
               [e](NodeRef) { e->CopyCode(); });
    MakeButton(tree, box, "CopyText", {0, top - 540}, {330, 104}, art.button, "Copy text", "CopyLevelText",
               [e](NodeRef) { e->CopyLevelText(); });
    ed.copyLinkButton = MakeButton(tree, box, "CopyLink", {360, top - 540}, {330, 104}, art.button,
                                   "Copy link", "CopyLink", [e](NodeRef) { e->CopyLink(); });
    ed.codeField =
        Field(tree, box, "CodeField", top - 700, [e](NodeRef) { e->FocusField(EditorField::kCode); });
    MakeButton(tree, box, "Paste", {-270, top - 850}, {480, 104}, art.button, "Paste", "PasteBoard",
               [e](NodeRef) { e->PasteBoard(); });
    MakeButton(tree, box, "Open", {270, top - 850}, {480, 104}, art.buttonAlt, "Open", "OpenTypedBoard",
               [e](NodeRef) { e->OpenTypedBoard(); });
    ed.codeMessage = Message(tree, box, top - 1030);
    MakeButton(tree, box, "Close", {0, top - 1240}, {400, 110}, art.button, "Close", "ClosePanel",
               [e](NodeRef) { e->ClosePanel(); });

    // ---- the boards panel ----
    ed.boardsPanel = Panel(tree, canvas, art, "BoardsPanel", "My boards");
    box = PanelBox(tree, ed.boardsPanel);
    ed.nameField =
        Field(tree, box, "NameField", top - 100, [e](NodeRef) { e->FocusField(EditorField::kName); });
    for (int i = 0; i < LevelEditor::kBoardsPerPage; ++i) {
        // The index i is captured by value because the loop variable is gone when the button is
        // pressed. It counts places on the page, not boards kept. Buttons are pushed in the same
        // order, so boardButtons[i] is the one that calls ChooseBoard(i).
        ed.boardButtons.push_back(MakeButton(
            tree, box, "Board" + std::to_string(i), {0, top - 240 - 112.0f * static_cast<float>(i)},
            {900, 100}, art.button, " ", "ChooseBoard", [e, i](NodeRef) { e->ChooseBoard(i); }));
    }
    // One row step below the last board button, and 10 more. The page, action and message lines
    // hang from this value, while Close stays fixed: the message ends at top - 620 - 112 per board
    // row and Close begins at top - 1185, so five rows leave 5 units and a sixth would overlap it.
    const float pageY = top - 240 - 112.0f * LevelEditor::kBoardsPerPage - 10.0f;
    MakeButton(tree, box, "PagePrev", {-430, pageY}, {180, 96}, art.button, "<", "TurnBoardsPage",
               [e](NodeRef) { e->TurnBoardsPage(-1); });
    ed.boardsPage = MakeLabel(tree, box, "Page", {0, pageY}, {620, 80}, "", 38.0f);
    MakeButton(tree, box, "PageNext", {430, pageY}, {180, 96}, art.button, ">", "TurnBoardsPage",
               [e](NodeRef) { e->TurnBoardsPage(1); });
    const float actionsY = pageY - 140.0f;
    MakeButton(tree, box, "Save", {-360, actionsY}, {330, 104}, art.buttonAlt, "Save", "SaveBoard",
               [e](NodeRef) { e->SaveBoard(); });
    MakeButton(tree, box, "Load", {0, actionsY}, {330, 104}, art.button, "Load", "LoadBoard",
               [e](NodeRef) { e->LoadBoard(); });
    MakeButton(tree, box, "Delete", {360, actionsY}, {330, 104}, art.button, "Delete", "DeleteBoard",
               [e](NodeRef) { e->DeleteBoard(); });
    ed.boardsMessage = Message(tree, box, actionsY - 150.0f);
    MakeButton(tree, box, "Close", {0, top - 1240}, {400, 110}, art.button, "Close", "ClosePanel",
               [e](NodeRef) { e->ClosePanel(); });

    // ---- the question, over the boards panel ----
    ed.confirmBox = MakePanel(tree, canvas, "ConfirmPanel", {960, 520}, "", art.panel);
    box = PanelBox(tree, ed.confirmBox);
    ed.confirmText = MakeLabel(tree, box, "Question", {0, 100}, {860, 160}, "", 46.0f);
    MakeButton(tree, box, "Yes", {-200, -120}, {320, 110}, art.buttonAlt, "Yes", "Answer",
               [e](NodeRef) { e->Answer(true); });
    // The node is named Close like the panels' own buttons, but it answers false and does not call
    // ClosePanel.
    MakeButton(tree, box, "Close", {200, -120}, {320, 110}, art.button, "No", "Answer",
               [e](NodeRef) { e->Answer(false); });
}

}  // namespace game::scenes
