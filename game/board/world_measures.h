// The board's measures in world units follow the canvas: when a resize changes the canvas' scale,
// the board's cells move with it in the world, and so must the radii and heights measured from them.
#pragma once

#include "game/board/controller_parts.h"
#include "game/rules/board.h"

namespace game {

/// Multiplies the grid's world-unit measures (the two radii, yDiff, yLowest, minY) by `factor`, the
/// new canvas scale over the old one. The canvas is centred on the world origin, so heights scale
/// about it; positions in board units do not change.
void ScaleWorldMeasures(GridPart& grid, float factor);

/// Lays the board's field out again when the canvas that carries it is placed otherwise (a resize):
/// the walls, the stop line and the chains of transforms follow `canvas`; the measures do not
/// (ScaleWorldMeasures scales them).
void FollowCanvas(GridPart& grid, const rules::Transform& canvas);

}  // namespace game
