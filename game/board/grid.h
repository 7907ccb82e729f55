// The grid's geometry and bookkeeping over the grid part: cell centres, the cell rule, recording
// bubbles, the row distance, and the board node that follows the value.
#pragma once

#include <utility>

#include "engine/core/math.h"
#include "engine/scene/node_ref.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::board {

/// A cell's centre in board units.
engine::Vec3 CalculateBubblePosition(const GridPart& grid, int row, int col);
/// The cell rule: the nearest cell of a world point (row not clamped, column clamped).
std::pair<int, int> NearestCell(const GridPart& grid, engine::Vec3 worldPoint);
/// Records the bubble node in cell (row, col), in the value and its mirror: a row past the last one
/// grows the grid by one row; a taken cell keeps its bubble.
void addBubble(GridPart& grid, const Services& sv, int row, int col, engine::NodeRef bubble);
/// The height between rows 0 and 1, in board units or (false) world units.
float GetPositionDiffY(const GridPart& grid, bool useLocalPosition);
/// Lays the board's field out on the canvas as the screen now places it (board/world_measures.h).
void FollowCanvas(GridPart& grid, const Services& sv);
/// Puts the board node where the board value has it.
void MirrorBoardHeight(const GridPart& grid, const Services& sv);

}  // namespace game::board
