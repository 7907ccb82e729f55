// The grid's geometry and bookkeeping: cell centres, the cell rule, recording bubbles, and the
// row distance.
#include "game/board/grid.h"

#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/world_measures.h"

namespace game::board {

engine::Vec3 CalculateBubblePosition(const GridPart& grid, int row, int col) {
    return grid.Geometry().CellCentre(row, col);
}

std::pair<int, int> NearestCell(const GridPart& grid, engine::Vec3 worldPoint) {
    const rules::CellPos cell = grid.board.NearestCell(worldPoint);
    return {cell.row, cell.col};
}

void addBubble(GridPart& grid, const Services& sv, int row, int col, engine::NodeRef bubble) {
    const engine::Node* n = sv.Tree().Get(bubble);
    const Bubble* record = n ? n->Get<Bubble>() : nullptr;
    if (!record)
        return;
    rules::Colours colours;
    for (const int c : record->colourIndex) colours.Add(c);
    rules::Board& board = grid.board;
    const bool inGrid = row >= 0 && row < board.rowCount() + 1 && col >= 0 && col < rules::kColumns;
    const bool taken = inGrid && row < board.rowCount() && board.at({row, col}).filled;
    // A row past the last one grows the grid by one row; a taken cell keeps its bubble.
    board.Place({row, col}, colours);
    grid.BubbleDragonArray.resize(board.rows.size());
    if (inGrid && !taken && row < board.rowCount())
        grid.BubbleDragonArray[static_cast<size_t>(row)][static_cast<size_t>(col)] = bubble;
}

float GetPositionDiffY(const GridPart& grid, bool useLocalPosition) {
    const int a = grid.board.FirstFilledColumn(0);
    const int b = grid.board.FirstFilledColumn(1);
    // Every catalogue level has bubbles in rows 0 and 1; a hand-made board may not.
    if (a < 0 || b < 0)
        return useLocalPosition ? grid.board.gridHeight : grid.board.gridHeight * grid.board.board.Scale().y;
    if (useLocalPosition)
        return grid.board.CellCentre(0, a).y - grid.board.CellCentre(1, b).y;
    return grid.board.CellWorld(0, a).y - grid.board.CellWorld(1, b).y;
}

void FollowCanvas(GridPart& grid, const Services& sv) {
    const engine::Node* canvas = sv.Tree().Get(sv.scene.Canvas);
    if (canvas)
        game::FollowCanvas(grid, {canvas->localPosition, canvas->localScale, canvas->rotationZ});
}

void MirrorBoardHeight(const GridPart& grid, const Services& sv) {
    if (engine::Node* board = sv.Tree().Get(sv.scene.Checkerboard))
        board->localPosition = grid.board.board.nodes[0].position;
}

}  // namespace game::board
