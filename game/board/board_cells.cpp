/*
 * Each grid change is made twice, in the rules' board value and in the array of node references
 * that mirrors it, so rows and filled cells stay in step. Clearing by bubble finds the cell from
 * the bubble's record, then goes through clearing by index. Both only drop the reference; the
 * bubble's node stays in the scene.
 */
#include "game/board/board_cells.h"

#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"

namespace game::board {

void ClearGridCellOf(GridPart& grid, const Services& sv, engine::NodeRef bubble) {
    const engine::Node* n = sv.Tree().Get(bubble);
    const Bubble* b = n ? n->Get<Bubble>() : nullptr;
    // A Col of -1 would pass the > 10 test and cast to a huge index.
    if (!b || b->Row < 0 || static_cast<size_t>(b->Row) >= grid.BubbleDragonArray.size() || b->Col < 0 ||
        b->Col > 10) {
        return;
    }
    if (grid.BubbleDragonArray[static_cast<size_t>(b->Row)][static_cast<size_t>(b->Col)] == bubble)
        ClearGridCell(grid, static_cast<size_t>(b->Row), static_cast<size_t>(b->Col));
}

void ClearGridCell(GridPart& grid, size_t row, size_t col) {
    if (row < grid.BubbleDragonArray.size() && col < grid.BubbleDragonArray[row].size()) {
        grid.BubbleDragonArray[row][col] = {};
        grid.board.Clear({static_cast<int>(row), static_cast<int>(col)});
    }
}

void TrimGridRows(GridPart& grid, size_t rows) {
    grid.board.KeepRows(rows);
    grid.BubbleDragonArray.resize(rows);
}

void PlayBoardEffect(const Services& sv, engine::NodeRef effectTemplate, engine::Vec3 worldPosition,
                     const engine::Color* tint, float delay) {
    engine::SceneTree& tree = sv.Tree();
    if (!tree.IsAlive(effectTemplate))
        return;
    const engine::NodeRef effect = tree.Instantiate(effectTemplate, sv.scene.Checkerboard);
    tree.SetWorldPosition(effect, worldPosition);
    engine::Node& n = *tree.Get(effect);
    // Cancels the inherited turn: parent 30 and local 10 give world 40, so local becomes -30.
    n.rotationZ -= tree.WorldRotation(effect);
    if (!n.effect)
        return;
    if (tint)
        n.effect->tint = *tint;
    // A negative time holds the effect back (drawn as nothing) until then.
    if (delay > 0.0f)
        n.effect->time = -delay;
    // A 0.5 s animation delayed by 0.2 s starts at -0.2 and is destroyed after 0.7 s.
    tree.DestroyAfter(effect, n.effect->CurrentLength() + delay);
}

}  // namespace game::board
