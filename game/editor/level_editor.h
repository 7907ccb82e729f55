// The level editor's controller (scene 3): the board being edited, the palette's choice, the view of
// the rows, and the rating that follows every edit. The scene's objects are made by
// game/scenes/editor_scene.cpp; this keeps them in step with the board.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "game/art/sprites.h"
#include "game/editor/board_draft.h"
#include "game/editor/rating_worker.h"

namespace game {
struct BoardCodeResult;
}  // namespace game

namespace game::editor {

/// What the editor keeps while the game scene plays its board: the scenes are rebuilt on every
/// load, the session lives as long as the program.
struct EditorSession {
    BoardDraft draft;
    int code = 1;                          ///< the palette's choice; 0 erases
    int firstRow = 0;                      ///< the board row shown at the top of the view
    bool playing = false;                  ///< the game scene plays the draft (and leads back here)
    std::unique_ptr<RatingWorker> worker;  ///< made when the editor first opens
    std::string boardName;                 ///< the name the boards panel saves under
    /// Set by a link that could not be opened: the editor shows it in the code panel when it opens.
    std::string linkMessage;
    /// The page's address without its fragment, where the game runs in a browser (for "Copy link");
    /// empty elsewhere.
    std::string pageAddress;
};

/// What the editor's panels show over the board.
enum class EditorPanel { kNone, kCode, kBoards };
/// Which text field takes what is typed.
enum class EditorField { kNone, kCode, kName };
/// The question the boards panel asks before it changes what is kept.
enum class EditorConfirm { kNone, kReplace, kDelete };

class LevelEditor : public engine::Behaviour {
public:
    /// Board rows the view shows at once; taller boards scroll.
    static constexpr int kVisibleRows = 13;
    /// Real seconds of rating a frame may spend where the rating runs within the frame: with the
    /// editor's own work (about a millisecond) the frame stays well inside 1/60 s, and a 20-row board
    /// is rated within 10 s.
    static constexpr double kSliceSeconds = 0.010;

    std::shared_ptr<EditorSession> session;

    // ---- the scene's objects (editor_scene.cpp) ----
    std::vector<engine::NodeRef> cells;         ///< kVisibleRows x 11 cell buttons, view row by view row
    std::array<engine::NodeRef, 22> palette{};  ///< by cell code; 0 is the eraser
    engine::NodeRef paletteRing;                ///< marks the chosen code
    engine::NodeRef problemRing;                ///< marks the floating bubble
    engine::NodeRef problemBand;                ///< marks the empty row
    engine::NodeRef problemText, shotsText, rowsText;
    engine::NodeRef ratingFill;  ///< the progress bar's filling
    std::array<engine::NodeRef, 3> ratingLines{};
    // The code panel: the board's code, the field a code or a level text is typed or pasted in.
    engine::NodeRef codePanel, codeText, codeField, codeMessage, copyLinkButton;
    // The boards panel: the name field, a page of the kept boards' names, the question.
    engine::NodeRef boardsPanel, nameField, boardsMessage, boardsPage, confirmBox, confirmText;
    std::vector<engine::NodeRef> boardButtons;     ///< one a name of the page shown
    std::array<art::SpritePtr, 22> cellSprites{};  ///< by cell code; 0 the empty cell's mark
    /// Canvas units from one cell's centre to the next in a row; an odd board row sits half a step
    /// to the right, whichever view row shows it.
    float cellStep = 92.0f;

    // ---- scene callbacks ----
    void Awake() override;
    void Update() override;

    // ---- buttons ----
    /// Paints the chosen code on the cell of view slot `slot` (view row x 11 + column).
    void PaintCell(int slot);
    void ChooseCode(int code);
    void AddRow();
    void RemoveRow();
    /// Moves the view `rows` rows down (negative: up).
    void Scroll(int rows);
    void ChangeShots(int delta);
    void Mirror();
    void Clear();
    void Undo();
    void Redo();
    /// Plays the board in the game scene, if it can be played.
    void PlayBoard();
    void LeaveEditor();

    // ---- sharing (level_editor_sharing.cpp) ----
    /// Kept boards listed per page of the boards panel.
    static constexpr int kBoardsPerPage = 5;
    void OpenPanel(EditorPanel panel);
    void ClosePanel();
    /// Starts typing into `field` (a tap on it).
    void FocusField(EditorField field);
    /// Copies the board's code, its level text, or its link (the browser's page address with
    /// `#board=CODE`).
    void CopyCode();
    void CopyLevelText();
    void CopyLink();
    /// Asks the clipboard for a board (it opens once the text arrives).
    void PasteBoard();
    /// Opens the board typed or pasted in the code field.
    void OpenTypedBoard();
    /// Opens the board in `text` (a code or a level text) as one undoable edit; false, with the
    /// reader's message shown, when it is not a playable board.
    bool OpenBoardText(const std::string& text);
    void ChooseBoard(int slotOnPage);
    void TurnBoardsPage(int pages);
    void SaveBoard();
    void LoadBoard();
    void DeleteBoard();
    /// The answer to the boards panel's question.
    void Answer(bool yes);

    /// The board row and column of view slot `slot`.
    GridCell CellOfSlot(int slot) const;
    /// The editor's state for the headless program's dump.
    nlohmann::json Dump() const;

private:
    void Edited(bool changed);
    void ShowBoard();
    void ShowRating(const RatingWorker::Snapshot& s);
    /// Reads this frame's typing and pastes.
    void TakeText();
    void ShowPanels();
    void SayInPanel(const std::string& message);
    /// Puts a board that was read (a code, a level text, a kept board) in place of the draft, as one
    /// undoable edit shown from its top row.
    void ReplaceDraftWith(const BoardCodeResult& read);
    std::string BoardCode() const;
    void SaveNow();

    unsigned shownDone_ = ~0u, shownRevision_ = ~0u;
    EditorPanel panel_ = EditorPanel::kNone;
    EditorField field_ = EditorField::kNone;
    EditorConfirm confirm_ = EditorConfirm::kNone;
    std::string typedCode_;            ///< the code field's text
    std::string message_;              ///< the open panel's last word (copied, opened, or why not)
    std::vector<std::string> boards_;  ///< the kept boards' names, as last listed
    int boardsPage_ = 0;
};

}  // namespace game::editor
