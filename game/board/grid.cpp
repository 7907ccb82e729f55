// The grid's geometry and bookkeeping: cell centres, the cell rule, recording bubbles, and the
// row distance.
#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"
#include "game/board/world_measures.h"

namespace game {

engine::Vec3 GameExplorer::CalculateBubblePosition(int row, int col) const {
    return grid.Geometry().CellCentre(row, col);
}

std::pair<int, int> GameExplorer::NearestCell(engine::Vec3 worldPoint) const {
    const rules::CellPos cell = grid.board.NearestCell(worldPoint);
    return {cell.row, cell.col};
}

void GameExplorer::addBubble(int row, int col, engine::NodeRef bubble) {
    const engine::Node* n = Tree().Get(bubble);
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

float GameExplorer::GetPositionDiffY(bool useLocalPosition) const {
    const int a = grid.board.FirstFilledColumn(0);
    const int b = grid.board.FirstFilledColumn(1);
    // Every catalogue level has bubbles in rows 0 and 1; a hand-made board may not.
    if (a < 0 || b < 0)
        return useLocalPosition ? grid.board.gridHeight : grid.board.gridHeight * grid.board.board.Scale().y;
    if (useLocalPosition)
        return grid.board.CellCentre(0, a).y - grid.board.CellCentre(1, b).y;
    return grid.board.CellWorld(0, a).y - grid.board.CellWorld(1, b).y;
}

void GameExplorer::FollowCanvas() {
    const engine::Node* canvas = Tree().Get(scene.Canvas);
    if (canvas)
        game::FollowCanvas(grid, {canvas->localPosition, canvas->localScale, canvas->rotationZ});
}

void GameExplorer::MirrorBoardHeight() {
    if (engine::Node* board = Tree().Get(scene.Checkerboard))
        board->localPosition = grid.board.board.nodes[0].position;
}

const std::vector<int>* GameExplorer::ColoursOf(engine::NodeRef bubble) const {
    const engine::Node* n = Tree().Get(bubble);
    if (!n)
        return nullptr;
    const Bubble* b = n->Get<Bubble>();
    return b ? &b->colourIndex : nullptr;
}

}  // namespace game
