// The grid's geometry and bookkeeping: cell centres, the cell rule, recording bubbles, and the
// row distance.
#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"
#include "game/board/game_explorer.h"

namespace game {

// Converts between grid cells and positions and keeps the bubble nodes by row and column.
// NearestCell first brings a world point into Checkerboard's local space, which the geometry works
// in. GetPositionDiffY measures the row spacing from live bubbles and falls back on the nominal
// height.
engine::Vec3 GameExplorer::CalculateBubblePosition(int row, int col) const {
    return grid.Geometry().CellCentre(row, col);
}

std::pair<int, int> GameExplorer::NearestCell(engine::Vec3 worldPoint) const {
    const rules::CellPos cell =
        grid.Geometry().NearestCell(Tree().WorldToLocal(scene.Checkerboard, worldPoint));
    return {cell.row, cell.col};
}

void GameExplorer::addBubble(int row, int col, engine::NodeRef bubble) {
    // Grows by one row at most, so rows have to be added in order: with 5 rows, row 5 is appended
    // and filled, while row 7 appends one row and then returns below.
    if (row >= static_cast<int>(grid.BubbleDragonArray.size()))
        grid.BubbleDragonArray.emplace_back();
    if (row < 0 || row >= static_cast<int>(grid.BubbleDragonArray.size()) || col < 0 || col > 10)
        return;
    engine::NodeRef& slot = grid.BubbleDragonArray[static_cast<size_t>(row)][static_cast<size_t>(col)];
    // A live bubble keeps its cell; only an empty or dead reference is replaced.
    if (!Tree().IsAlive(slot))
        slot = bubble;
}

float GameExplorer::GetPositionDiffY(bool useLocalPosition) const {
    auto firstLive = [&](size_t row) -> engine::NodeRef {
        if (row >= grid.BubbleDragonArray.size())
            return {};
        for (engine::NodeRef r : grid.BubbleDragonArray[row]) {
            if (Tree().IsAlive(r))
                return r;
        }
        return {};
    };
    const engine::NodeRef a = firstLive(0);
    const engine::NodeRef b = firstLive(1);
    // Every catalogue level has bubbles in rows 0 and 1; a hand-made board may not.
    if (!Tree().IsAlive(a) || !Tree().IsAlive(b)) {
        return useLocalPosition ? grid.GridHeight : grid.GridHeight * Tree().WorldScale(scene.Checkerboard).y;
    }
    if (useLocalPosition)
        return Tree().Get(a)->localPosition.y - Tree().Get(b)->localPosition.y;
    return Tree().WorldPosition(a).y - Tree().WorldPosition(b).y;
}

const std::vector<int>* GameExplorer::ColoursOf(engine::NodeRef bubble) const {
    const engine::Node* n = Tree().Get(bubble);
    if (!n)
        return nullptr;
    const Bubble* b = n->Get<Bubble>();
    // Points into the bubble's own record, so it must not be kept beyond the node's life.
    return b ? &b->colourIndex : nullptr;
}

}  // namespace game
