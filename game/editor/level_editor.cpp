/*
 * Shows the session's draft in a scrolling window of cell buttons and turns presses into edits of
 * that draft. An edit's result goes to Edited, which redraws the board and gives it to the rating
 * worker; Update pumps the worker and redraws the figures when they have moved. Draft, worker and
 * scroll position live in the session, while the scene keeps only what it last showed. Awake has
 * to run first, since it makes the worker the other methods use.
 */
#include "game/editor/level_editor.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "game/data/cell_codes.h"
#include "game/frontend/scene_numbers.h"

namespace game::editor {

namespace {

void SetText(engine::SceneTree& tree, engine::NodeRef ref, const std::string& text) {
    // A node that is gone or has no label is passed over.
    if (engine::Node* n = tree.Get(ref); n && n->label)
        n->label->text = text;
}

std::string Percent(double rate) {
    // Adding 0.5 before the cut rounds to the nearest whole number: 0.625 becomes 63%.
    return std::to_string(static_cast<int>(rate * 100.0 + 0.5)) + "%";
}

std::string ShotsOrDash(std::optional<int> shots) {
    return shots ? std::to_string(*shots) : "-";
}

/// A cell button's name, so that a script can press it: "r3c4" for row 3, column 4.
std::string CellName(int row, int col) {
    return "r" + std::to_string(row) + "c" + std::to_string(col);
}

}  // namespace

GridCell LevelEditor::CellOfSlot(int slot) const {
    // Slots run row by row from the top of the view: with firstRow 4, slot 25 is row 4 + 2 = 6,
    // column 3.
    return {session->firstRow + slot / kLayoutColumns, slot % kLayoutColumns};
}

void LevelEditor::Awake() {
    session->playing = false;
    if (!session->worker)
        session->worker = std::make_unique<RatingWorker>();
    // A board shorter than the view gives 0, so the clamp below has a valid range.
    const int lastTop = std::max(0, session->draft.rows() - kVisibleRows);
    session->firstRow = std::clamp(session->firstRow, 0, lastTop);
    ShowBoard();
    // Back from play, or opened afresh: the figures of this board, or a rating of it.
    if (session->worker->Latest().revision != session->draft.revision() || !session->worker->Latest().started)
        Edited(true);
    // Needed even when no new rating was asked for, as the scene's texts do not yet show the
    // figures kept by the worker.
    ShowRating(session->worker->Latest());
    // A link that could not be opened says why as the editor opens.
    if (!session->linkMessage.empty())
        OpenPanel(EditorPanel::kCode);
    else
        ShowPanels();
}

void LevelEditor::Update() {
    TakeText();
    RatingWorker& worker = *session->worker;
    worker.Pump(kSliceSeconds);
    const RatingWorker::Snapshot s = worker.Latest();
    // Both are compared because a new revision can have the same finished count as the old one,
    // for example 0.
    if (static_cast<unsigned>(s.rating.done) != shownDone_ || s.revision != shownRevision_)
        ShowRating(s);
}

void LevelEditor::Edited(bool changed) {
    // A refused edit stops here and leaves the rating under way alone.
    if (!changed)
        return;
    ShowBoard();
    const BoardDraft& draft = session->draft;
    // A board that cannot be played is not rated: its figures would say nothing.
    if (draft.Problem()) {
        // An empty board goes in its place, still under the draft's revision, which is what Awake
        // and Dump compare.
        session->worker->Rate(DraftBoard{}, draft.revision());
    } else {
        session->worker->Rate(draft.board(), draft.revision());
    }
    ShowRating(session->worker->Latest());
}

void LevelEditor::ShowBoard() {
    engine::SceneTree& tree = *this->tree;
    const BoardDraft& draft = session->draft;
    for (size_t slot = 0; slot < cells.size(); ++slot) {
        const GridCell at = CellOfSlot(static_cast<int>(slot));
        engine::Node* n = tree.Get(cells[slot]);
        if (!n)
            continue;
        // False for slots below the last row and for column 10 of odd rows; those buttons are
        // hidden.
        const bool shown = IsGridCell(draft.rows(), at.row, at.col);
        tree.SetActive(cells[slot], shown);
        if (!shown)
            continue;
        // The name follows the board cell, not the slot: scrolled down by 2 rows, slot 0 is
        // "r2c0".
        n->name = CellName(at.row, at.col);
        // Column 5 of an even row sits at x = 0. Odd rows shift by half a step, so their columns 0
        // to 9 run from -4.5 to 4.5 steps and stay centred.
        n->localPosition.x = (static_cast<float>(at.col) - 5.0f + (at.row % 2 ? 0.5f : 0.0f)) * cellStep;
        if (n->image) {
            const int code = draft.cell(at.row, at.col);
            // The draft keeps its codes within 0..kMaxCellCode, so cellSprites needs an entry for
            // each of them.
            n->image->sprite = cellSprites[static_cast<size_t>(code)];
            // An empty cell is a faint ring: the place a bubble can go.
            n->image->tint = code ? engine::Color::White() : engine::Color{1.0f, 1.0f, 1.0f, 0.3f};
        }
    }
    for (size_t code = 0; code < palette.size(); ++code) {
        if (static_cast<int>(code) == session->code) {
            if (engine::Node* ring = tree.Get(paletteRing); ring && tree.Get(palette[code]))
                ring->localPosition = tree.Get(palette[code])->localPosition;
        }
    }
    SetText(tree, shotsText, std::to_string(draft.shots()) + " shots");
    // Rows are counted from 0: a view from row 4 to the end of a 12-row board reads "Rows 4-11 of
    // 12".
    SetText(tree, rowsText,
            "Rows " + std::to_string(session->firstRow) + "-" +
                std::to_string(std::min(draft.rows(), session->firstRow + kVisibleRows) - 1) + " of " +
                std::to_string(draft.rows()));

    const auto problem = draft.Problem();
    SetText(tree, problemText, problem ? problem->message : "Ready to play");
    // Puts a marker on a cell, or hides it when there is no cell or the cell is scrolled out of
    // view.
    auto place = [&](engine::NodeRef marker, std::optional<GridCell> cell) {
        const bool inView =
            cell && cell->row >= session->firstRow && cell->row < session->firstRow + kVisibleRows;
        tree.SetActive(marker, inView);
        if (!inView)
            return;
        // The reverse of CellOfSlot: with firstRow 4, cell (6, 3) is slot 2 x 11 + 3 = 25. The
        // view check above keeps the row part in range.
        const int slot = (cell->row - session->firstRow) * kLayoutColumns + cell->col;
        if (engine::Node* m = tree.Get(marker); m && tree.Get(cells[static_cast<size_t>(slot)]))
            m->localPosition = tree.Get(cells[static_cast<size_t>(slot)])->localPosition;
    };
    // Problem fills in either the cell or the row, so at most one of the two markers is shown.
    place(problemRing, problem ? problem->cell : std::nullopt);
    // Column 0 only stands for the row here, to give the band its height on the screen.
    place(problemBand,
          problem && problem->row >= 0 ? std::optional<GridCell>(GridCell{problem->row, 0}) : std::nullopt);
    // Has to follow the call above, which also copied the x of column 0.
    if (engine::Node* band = tree.Get(problemBand))
        band->localPosition.x = 0.0f;  // across the whole row
}

void LevelEditor::ShowRating(const RatingWorker::Snapshot& s) {
    engine::SceneTree& tree = *this->tree;
    // Noted before the early return below; otherwise Update would see a difference and redraw on
    // every frame.
    shownDone_ = static_cast<unsigned>(s.rating.done);
    shownRevision_ = s.revision;
    const BoardRating& r = s.rating;
    if (engine::Node* fill = tree.Get(ratingFill); fill && fill->image)
        fill->image->fillAmount = r.total ? static_cast<float>(r.done) / static_cast<float>(r.total) : 0.0f;
    // No games are planned, so there are no figures to show and the lines from the last board are
    // wiped.
    if (r.total == 0) {
        SetText(tree, ratingLines[0], "Fix the board to rate it");
        SetText(tree, ratingLines[1], "");
        SetText(tree, ratingLines[2], "");
        return;
    }
    const PlayerRating* planner = r.Player(bot::Policy::kPlanner);
    std::string line = "Planner: ";
    if (!planner || planner->games == 0) {
        line += "playing...";
    } else if (planner->Wins(kRatingShotCap) == 0) {
        line += "cannot clear it (" + std::to_string(planner->games) + " games)";
    } else {
        // Both values exist here, because the branch is reached only when the planner has cleared
        // at least one game.
        const int best = *r.PlannerBestShots(), worst = *r.PlannerWorstShots();
        // With a best of 24, a worst of 31 and 6 wins in 8 games this reads "clears it in 24-31
        // shots (6 of 8)"; equal ends are shown once.
        line += "clears it in " + std::to_string(best) + (best == worst ? "" : "-" + std::to_string(worst)) +
                " shots (" + std::to_string(planner->Wins(kRatingShotCap)) + " of " +
                std::to_string(planner->games) + ")";
    }
    SetText(tree, ratingLines[0], line);
    line = "With " + std::to_string(r.shots) + ":";
    for (const PlayerRating& p : r.players) {
        if (p.policy == bot::Policy::kPlanner)
            continue;
        // A persona without a finished game gets a dash, since 0% would look like a result.
        line += std::string(" ") + bot::PolicyName(p.policy) + " " +
                (p.games ? Percent(p.PassRate(r.shots)) : "-");
    }
    SetText(tree, ratingLines[1], line);
    // Worked out from the games finished so far, so the counts can still move; the "(rating
    // 12/68)" ending stays until the last game is in.
    SetText(tree, ratingLines[2],
            "Easy " + ShotsOrDash(r.ShotsForRate(kEasyRate)) + "  Normal " +
                ShotsOrDash(r.ShotsForRate(kNormalRate)) + "  Hard " +
                ShotsOrDash(r.ShotsForRate(kHardRate)) +
                (r.complete() ? ""
                              : "  (rating " + std::to_string(r.done) + "/" + std::to_string(r.total) + ")"));
}

void LevelEditor::PaintCell(int slot) {
    const GridCell at = CellOfSlot(slot);
    Edited(session->draft.Paint(at.row, at.col, session->code));
}

void LevelEditor::ChooseCode(int code) {
    session->code = std::clamp(code, 0, kMaxCellCode);
    // The choice changes no cell, so it redraws to move the palette ring but starts no new rating.
    ShowBoard();
}

void LevelEditor::AddRow() {
    const bool added = session->draft.AddRow();
    // The new row comes into view, where it can be painted at once.
    session->firstRow = std::max(session->firstRow, session->draft.rows() - kVisibleRows);
    Edited(added);
}

void LevelEditor::RemoveRow() {
    const bool removed = session->draft.RemoveRow();
    // Set before Edited, which draws from firstRow. When the last row of a long board was in view,
    // the view moves up by one.
    session->firstRow = std::clamp(session->firstRow, 0, std::max(0, session->draft.rows() - kVisibleRows));
    Edited(removed);
}

void LevelEditor::Scroll(int rows) {
    session->firstRow =
        std::clamp(session->firstRow + rows, 0, std::max(0, session->draft.rows() - kVisibleRows));
    // Scrolling leaves the draft as it is, so its rating goes on.
    ShowBoard();
}

void LevelEditor::ChangeShots(int delta) {
    // SetShots clamps the sum, so a press at either limit changes nothing and Edited ignores it.
    Edited(session->draft.SetShots(session->draft.shots() + delta));
}

void LevelEditor::Mirror() {
    Edited(session->draft.Mirror());
}

void LevelEditor::Clear() {
    Edited(session->draft.Clear());
}

void LevelEditor::Undo() {
    // An undone board counts as a new revision and is rated again, even if it was rated before.
    Edited(session->draft.Undo());
}

void LevelEditor::Redo() {
    Edited(session->draft.Redo());
}

void LevelEditor::PlayBoard() {
    if (session->draft.Problem())
        return;  // the problem is on show already
    // Set before the scene is asked for; Awake puts it back to false when the editor returns.
    session->playing = true;
    tree->context()->scenes->RequestLoad(scenes::kGameScene);
}

void LevelEditor::LeaveEditor() {
    tree->context()->scenes->RequestLoad(scenes::kTitleScene);
}

nlohmann::json LevelEditor::Dump() const {
    const BoardDraft& draft = session->draft;
    nlohmann::json rows = nlohmann::json::array();
    for (int row = 0; row < draft.rows(); ++row) {
        nlohmann::json line = nlohmann::json::array();
        // Writes all 11 columns of every row, in view or not, so odd rows end in a 0.
        for (int col = 0; col < kLayoutColumns; ++col) line.push_back(draft.cell(row, col));
        rows.push_back(line);
    }
    nlohmann::json problem = nullptr;
    if (const auto p = draft.Problem()) {
        problem = {
            {"message", p->message},
            {"row", p->row >= 0 ? nlohmann::json(p->row) : nlohmann::json(nullptr)},
            {"cell", p->cell ? nlohmann::json({p->cell->row, p->cell->col}) : nlohmann::json(nullptr)}};
    }
    // One snapshot feeds all the rating fields below, so they agree with each other.
    const RatingWorker::Snapshot s = session->worker->Latest();
    nlohmann::json out;
    out["rows"] = draft.rows();
    out["shots"] = draft.shots();
    out["cells"] = rows;
    out["code"] = session->code;
    out["firstRow"] = session->firstRow;
    out["canUndo"] = draft.CanUndo();
    out["canRedo"] = draft.CanRedo();
    out["revision"] = draft.revision();
    out["problem"] = problem;
    out["ratedRevision"] = s.revision;
    out["rating"] = s.rating.total ? nlohmann::json(RatingObject(s.rating)) : nlohmann::json(nullptr);
    // A finished rating is not enough: it may belong to the board before the last edit.
    out["ratingComplete"] = s.revision == draft.revision() && s.rating.complete();
    out["ratingThreaded"] = RatingWorker::kThreaded;
    // These tables are indexed by the numeric values of the enums, so a reordered or longer enum
    // needs its table changed too. The null entry stands for none.
    const char* panels[] = {nullptr, "code", "boards"};
    const char* fields[] = {nullptr, "code", "name"};
    const char* questions[] = {nullptr, "replace", "delete"};
    // A null pointer must not reach the JSON string constructor, so it is turned into a JSON null.
    auto name = [](const char* n) { return n ? nlohmann::json(n) : nlohmann::json(nullptr); };
    out["panel"] = name(panels[static_cast<int>(panel_)]);
    out["typing"] = name(fields[static_cast<int>(field_)]);
    out["confirm"] = name(questions[static_cast<int>(confirm_)]);
    out["boardCode"] = BoardCode();
    out["typedCode"] = typedCode_;
    out["boardName"] = session->boardName;
    out["boards"] = boards_;
    out["message"] = message_;
    return out;
}

}  // namespace game::editor
