// The level editor's controller (scene 3): the board being edited, the palette's choice, the view of
// the rows, and the rating that follows every edit. The scene's objects are made by
// game/scenes/editor_scene.cpp; this keeps them in step with the board.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/components.h"
#include "engine/scene/node_ref.h"
#include "game/art/sprites.h"
#include "game/editor/board_draft.h"
#include "game/editor/rating_worker.h"

namespace game::editor {

/// What the editor keeps while the game scene plays its board: the scenes are rebuilt on every
/// load, the session lives as long as the program.
struct EditorSession {
    BoardDraft draft;
    int code = 1;                          ///< the palette's choice; 0 erases
    int firstRow = 0;                      ///< the board row shown at the top of the view
    bool playing = false;                  ///< the game scene plays the draft (and leads back here)
    std::unique_ptr<RatingWorker> worker;  ///< made when the editor first opens
};

class LevelEditor : public engine::Behaviour {
public:
    /// Board rows the view shows at once; taller boards scroll.
    static constexpr int kVisibleRows = 13;
    /// Real seconds of rating a frame may spend where the rating runs within the frame.
    static constexpr double kSliceSeconds = 0.006;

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

    /// The board row and column of view slot `slot`.
    GridCell CellOfSlot(int slot) const;
    /// The editor's state for the headless program's dump.
    nlohmann::json Dump() const;

private:
    void Edited(bool changed);
    void ShowBoard();
    void ShowRating(const RatingWorker::Snapshot& s);

    unsigned shownDone_ = ~0u, shownRevision_ = ~0u;
};

}  // namespace game::editor
