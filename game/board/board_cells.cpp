#include "game/board/board_cells.h"

#include "engine/scene/scene_tree.h"
#include "game/board/bubble.h"

namespace game {

void ClearGridCellOf(GameExplorer& gx, engine::NodeRef bubble) {
    const engine::Node* n = gx.Tree().Get(bubble);
    const Bubble* b = n ? n->Get<Bubble>() : nullptr;
    if (!b || b->Row < 0 || static_cast<size_t>(b->Row) >= gx.grid.BubbleDragonArray.size() || b->Col < 0 ||
        b->Col > 10) {
        return;
    }
    if (gx.grid.BubbleDragonArray[static_cast<size_t>(b->Row)][static_cast<size_t>(b->Col)] == bubble)
        ClearGridCell(gx, static_cast<size_t>(b->Row), static_cast<size_t>(b->Col));
}

void ClearGridCell(GameExplorer& gx, size_t row, size_t col) {
    if (row < gx.grid.BubbleDragonArray.size() && col < gx.grid.BubbleDragonArray[row].size()) {
        gx.grid.BubbleDragonArray[row][col] = {};
        gx.grid.board.Clear({static_cast<int>(row), static_cast<int>(col)});
    }
}

void TrimGridRows(GameExplorer& gx, size_t rows) {
    gx.grid.board.KeepRows(rows);
    gx.grid.BubbleDragonArray.resize(rows);
}

void PlayBoardEffect(GameExplorer& gx, engine::NodeRef effectTemplate, engine::Vec3 worldPosition,
                     const engine::Color* tint, float delay) {
    engine::SceneTree& tree = gx.Tree();
    if (!tree.IsAlive(effectTemplate))
        return;
    const engine::NodeRef effect = tree.Instantiate(effectTemplate, gx.scene.Checkerboard);
    tree.SetWorldPosition(effect, worldPosition);
    engine::Node& n = *tree.Get(effect);
    n.rotationZ -= tree.WorldRotation(effect);
    if (!n.effect)
        return;
    if (tint)
        n.effect->tint = *tint;
    // A negative time holds the effect back (drawn as nothing) until then.
    if (delay > 0.0f)
        n.effect->time = -delay;
    tree.DestroyAfter(effect, n.effect->CurrentLength() + delay);
}

}  // namespace game
