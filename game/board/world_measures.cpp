/*
 * Keeps the grid's stored field in step with the canvas; scaling is relative, so each change of
 * scale must be applied once.
 */
#include "game/board/world_measures.h"

namespace game {

void ScaleWorldMeasures(GridPart& grid, float factor) {
    grid.board.bombRadius *= factor;
    grid.board.bubbleRadius *= factor;
    grid.board.yDiff *= factor;
    grid.board.yLowest *= factor;
    grid.board.minY *= factor;
}

namespace {

/// Exactly equal: the field's boxes must be the very numbers the canvas gives.
bool Same(engine::Vec3 a, engine::Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

void FollowCanvas(GridPart& grid, const rules::Transform& canvas) {
    const rules::TransformChain& chain = grid.board.launcher;
    // In a chain of two, node 0 is the launcher and node 1 the canvas. An identical canvas returns
    // early; any other chain length lays the field out again.
    if (chain.count == 2) {
        const rules::Transform& now = chain.nodes[1];
        if (Same(now.position, canvas.position) && Same(now.scale, canvas.scale) &&
            now.rotationZ == canvas.rotationZ)
            return;
    }
    grid.board.PlaceField(canvas);
}

}  // namespace game
